/*
 * Fills in the base layer's hooks with the arcade rules. A shot counter drives the board: when it
 * reaches the grid's down count, a new row comes in and the counter starts again. Score and score
 * factor live in the shared session and not here; init reads the shot and comb counters from it,
 * and save copies them back.
 */
#include "game/play/ArcadeBubbleLayer.h"

#include "engine/core/ActionIntervalFamily.h"
#include "game/board/ArcadeStatistics.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/present/AudioManager.h"

ArcadeBubbleLayer* ArcadeBubbleLayer::create() {
    return reef::initialised(new ArcadeBubbleLayer());
}

bool ArcadeBubbleLayer::init() {
    if (!BubbleLayer::init()) {
        return false;
    }
    // The run carries its board counters from level to level.
    ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
    // Counting goes on from the stored value: with 3 stored and a down count of 5, the row is due
    // at 2 more.
    shootCount = session->getShootCount();
    combCount = session->getCombCount();
    boardOffset = 0.0f;
    addPropsNodes();
    return true;
}

const BubbleLayer::BoardRules& ArcadeBubbleLayer::boardRules() const {
    static const BoardRules rules{.specials = {BUBBLE_LASER, BUBBLE_BOMB},
                                  .alwaysSways = false,
                                  .hasPropsStep = true,
                                  .keepsFallingStar = false,
                                  .resolvesAfterPushUp = true,
                                  .frozenStepTime = FROZEN_STEP};
    return rules;
}

bool ArcadeBubbleLayer::isLevelWon() const {
    return ArcadeSessionManager::sharedArcadeSessionManager()->getScore() >= grid->getLevelScore();
}

void ArcadeBubbleLayer::judgeMoveDown() {
    // While a prop is busy the row is held back but the counter is kept, so a later call can still
    // bring it down.
    if (!propsBusy && shootCount >= grid->getDownCount()) {
        shootCount = 0;
        goDown();
        stopBlink();
    }
    // Tested after the reset above. With a down count of 5 the warning comes at 4; with a down
    // count of 1 the reset to 0 meets it in the same call.
    if (shootCount == grid->getDownCount() - 1) {
        showStepWarning();
    }
    shooting = false;
    specialSoundPlayed = false;
}

void ArcadeBubbleLayer::goUp() {
    grid->growUpLine(risenBubbles);
    // The old top row is resolved together with the cluster.
    for (const reef::RefPtr<Bubble>& bubble : risenBubbles) {
        jumpBubbles.insert(bubble);
    }
}

void ArcadeBubbleLayer::goDown() {
    runAction(createShake(SHAKE_X));
    // The grid gains its row even without a batch; only attaching the sprites is skipped.
    for (const reef::RefPtr<Bubble>& bubble : grid->growDownLine()) {
        if (bubbleBatch) {
            bubble->attachToNode(bubbleBatch.get(), Z_BOARD_BUBBLE);
        }
    }
    grid->formatBubbles();
    scheduleJudge();
    AudioManager::playPullDown();
}

void ArcadeBubbleLayer::afterResolution() {
    // Leaves the limit row alone when a new row is already due or a prop is still acting.
    if (shootCount < grid->getDownCount() && !propsBusy) {
        grid->growLimitRow(bubbleBatch.get());
    }
}

void ArcadeBubbleLayer::finishResolution() {
    propsBusy = false;
    // Ends the factor of 2 set by armDoubleScore, so that it does not carry over into points
    // scored after this resolution.
    ArcadeSessionManager::sharedArcadeSessionManager()->setScoreFactor(1);
}

void ArcadeBubbleLayer::armDoubleScore() {
    ArcadeSessionManager::sharedArcadeSessionManager()->setScoreFactor(2);
}

void ArcadeBubbleLayer::boardPushedUp() {
    grid->formatBubbles();
    handleCollisionBubbles(true);
}

void ArcadeBubbleLayer::save() {
    ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
    session->setShootCount(shootCount);
    session->setCombCount(combCount);
}

int ArcadeBubbleLayer::countJumpScore(int i) const {
    return ArcadeStatistics::countJumpScore(i);
}

int ArcadeBubbleLayer::countFallScore(int j) const {
    return ArcadeStatistics::countFallScore(j);
}

unsigned ArcadeBubbleLayer::countCombScore(int c) const {
    return ArcadeStatistics::countCombScore(c);
}
