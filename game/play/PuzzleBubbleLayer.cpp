/*
 * Runs a board that stands still between shots and drops by one row when the shot count reaches
 * the grid's down count. A fired shot raises inkCount, and its landing passes through placeGird,
 * which settles the drop, the warning and the overlays. A landing beside ink sets inkCount back to
 * zero and explodes each ink found: the surroundings turn black, the ink leaves the grid, and
 * whatever it held up falls and scores. Score pop-ups, falls and the level test come from the
 * shared base layer.
 */
#include "game/play/PuzzleBubbleLayer.h"

#include <algorithm>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/core/TextureCache.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/board/PuzzleStatistics.h"
#include "game/play/ShooterCallbacks.h"
#include "game/present/AnimationFactory.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"

const BubbleLayer::BoardRules& PuzzleBubbleLayer::boardRules() const {
    static const BoardRules rules{.specials = {BUBBLE_INK},
                                  .alwaysSways = true,
                                  .hasPropsStep = false,
                                  .keepsFallingStar = true,
                                  .resolvesAfterPushUp = false,
                                  .frozenStepTime = FROZEN_STEP};
    return rules;
}

PuzzleBubbleLayer* PuzzleBubbleLayer::create() {
    return reef::initialised(new PuzzleBubbleLayer());
}

bool PuzzleBubbleLayer::init() {
    if (!BubbleLayer::init()) {
        return false;
    }
    // The result is not kept: the call is there to load the texture into the cache ahead of its
    // use.
    reef::TextureCache::getInstance().addImage("effects/fire.png");
    const char* readyGo = AssetsHelper::isChinese() ? "ready_go_cn.png" : "ready_go.png";
    // A missing frame only costs the greeting; the layer still counts as initialised.
    if (reef::Sprite* word = reef::Sprite::createWithSpriteFrameName(readyGo)) {
        word->setPosition(static_cast<float>(Layout::HALF_WIDTH),
                          static_cast<float>(Layout::HALF_HEIGHT));
        addChild(word, Z_PROMPT);
        showWord(word);
    }
    return true;
}

// Closes the shot, which is why judgeMoveDown is empty in this mode. With a down count of 6, a
// shootCount of 5 shows the warning, and 6 starts again from zero, drops the board and ends the
// blinking.
void PuzzleBubbleLayer::placeGird(Bubble* bubble) {
    BubbleLayer::placeGird(bubble);
    if (shootCount >= grid->getDownCount()) {
        shootCount = 0;
        goDown();
        stopBlink();
    } else if (shootCount == grid->getDownCount() - 1) {
        showStepWarning();
    }
    // The count is not reset here, so once it has reached INK_CLEAR_SHOTS the overlays are cleared
    // again at every later landing until a shot touches ink.
    if (inkCount >= INK_CLEAR_SHOTS) {
        grid->clearBlackBubbles();
    }
    shooting = false;
}

void PuzzleBubbleLayer::goDown() {
    // The offset takes its final value at once, while the layer catches up after the shake; the
    // move goes to an absolute position, so the shake leaves no drift behind.
    boardOffset += static_cast<float>(Layout::ROW_GAP);
    runAction(reef::Sequence::create(createShake(Layout::toLocalXPix(SHAKE_X)),
                                     reef::MoveTo::create(DROP_TIME, reef::Vec2(0, -boardOffset)),
                                     nullptr));
    scheduleJudge();
    AudioManager::playRecoil();
}

void PuzzleBubbleLayer::handleSpecialBubble(const BubbleList& neighbours) {
    // The copied list holds its own references, so an ink stays alive through explodeInk even
    // after the grid has let go of it.
    BubbleList inks;
    std::copy_if(neighbours.begin(), neighbours.end(), std::back_inserter(inks),
                 [](const reef::RefPtr<Bubble>& b) { return b->getType() == BUBBLE_INK; });
    if (!inks.empty()) {
        inkCount = 0;
    }
    for (const reef::RefPtr<Bubble>& ink : inks) {
        explodeInk(ink.get());
    }
}

void PuzzleBubbleLayer::explodeInk(Bubble* ink) {
    // The surroundings are darkened while the ink is still in its cell. Removing it can then leave
    // bubbles without support, so the drop comes next, and the level is judged last, on the board
    // that remains.
    blackenArea(ink);
    grid->remove(ink, true);
    if (bubbleBatch) {
        ink->removeFromNode(bubbleBatch.get(), true);
    }
    if (reef::Sprite* splash = reef::Sprite::createWithSpriteFrameName("ink_explode_001.png")) {
        splash->setPosition(ink->getSprite() ? ink->getSprite()->getPosition()
                                             : ink->getPosition());
        addChild(splash, Z_EXPLOSION);
        splash->runAction(reef::Sequence::create(
            reef::Animate::create(AnimationFactory::createInkBubbleExplode()),
            reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::spriteMoveFinished)),
            nullptr));
    }
    dropCutOffBubbles();
    judgeLevel();
}

void PuzzleBubbleLayer::blackenArea(Bubble* ink) {
    // Two rings around the ink. Neighbouring cells share neighbours, so the same bubble is found
    // several times; the set keeps it once and it gets a single overlay from this explosion.
    BubbleSet area;
    for (const reef::RefPtr<Bubble>& near : ink->getNeighborBubbles(grid.get())) {
        area.insert(near);
        for (const reef::RefPtr<Bubble>& second : near->getNeighborBubbles(grid.get())) {
            area.insert(second);
        }
    }
    for (const reef::RefPtr<Bubble>& bubble : area) {
        reef::Sprite* sprite = bubble->getSprite();
        // The ink turns up in the area too, as a neighbour of its own neighbours.
        if (bubble.get() == ink || sprite == nullptr) {
            continue;
        }
        reef::Sprite* overlay = reef::Sprite::createWithSpriteFrameName("black.png");
        // The mark is set before the overlay is checked, so a bubble counts as blackened even when
        // the picture is missing.
        bubble->setBlackened(true);
        if (overlay == nullptr) {
            continue;
        }
        overlay->setPosition(static_cast<float>(Layout::BUBBLE_R),
                             static_cast<float>(Layout::BUBBLE_R));
        overlay->setOpacity(0);
        // As a child of the bubble's sprite the overlay moves with it, and clearBubbleChildren can
        // take it off.
        sprite->addChild(overlay);
        overlay->runAction(reef::FadeIn::create(INK_FADE_TIME));
    }
}

void PuzzleBubbleLayer::dropCutOffBubbles() {
    grid->checkFallBubbles(fallBubbles);
    if (!fallBubbles.empty()) {
        unsigned total = 0;
        int number = 0;
        for (const reef::RefPtr<Bubble>& bubble : fallBubbles) {
            // The number is raised before use, so three falling bubbles score countFallScore of 1,
            // 2 and 3, and the sum goes to the shooter layer in one call.
            const int score = countFallScore(++number);
            total += static_cast<unsigned>(score);
            showScore(score, bubble->getSprite() ? bubble->getSprite()->getPosition()
                                                 : bubble->getPosition());
            removeFallBubble(bubble.get());
        }
        showPlacedWords();
        grid->getStatisticsData()->addClearBubbleCount(static_cast<int>(fallBubbles.size()));
        if (gameLayer) {
            gameLayer->addScore(total);
        }
        // The colours are refreshed before the queue check, which replaces queued bubbles whose
        // colour has left the board.
        grid->refreshBubbleColors();
        if (gameLayer) {
            gameLayer->checkCurAndNextBubble();
        }
    }
    // The set is shared with the base layer and has to be empty again before the next ink of the
    // same landing, or these bubbles could be scored twice.
    fallBubbles.clear();
}

void PuzzleBubbleLayer::collectStar(reef::Sprite* star) {
    // Scaled before the base method takes the star over.
    star->setScale(STAR_SCALE);
    BubbleLayer::collectStar(star);
}

void PuzzleBubbleLayer::clearBubbleChildren(Bubble* bubble) {
    if (reef::Sprite* sprite = bubble->getSprite()) {
        sprite->removeAllChildren();
    }
}

int PuzzleBubbleLayer::countJumpScore(int i) const {
    return PuzzleStatistics::countJumpScore(i);
}

int PuzzleBubbleLayer::countFallScore(int j) const {
    return PuzzleStatistics::countFallScore(j);
}

unsigned PuzzleBubbleLayer::countCombScore(int c) const {
    return PuzzleStatistics::countCombScore(c);
}
