/*
 * Runs the arcade shooter on counters kept in the arcade session, so score is read and raised
 * there and not in this layer. fillQueue takes the queued bubbles out of the session, and save
 * lends them back just while the run is written.
 */
#include "game/modes/ArcadeGameLayer.h"

#include <cstdio>

#include "game/board/Layout.h"
#include "game/modes/ArcadeSession.h"
#include "game/play/ArcadeBubbleLayer.h"
#include "game/present/AssetsHelper.h"
#include "game/present/TextFactory.h"
#include "game/util/U.h"

ArcadeGameLayer* ArcadeGameLayer::create(BubbleGrid* grid) {
    return createOnBoard(new ArcadeGameLayer(), grid);
}

BubbleLayer* ArcadeGameLayer::createBubbleLayer() const {
    return ArcadeBubbleLayer::create();
}

unsigned ArcadeGameLayer::getScore() const {
    return arcadeSession()->getScore();
}

std::string ArcadeGameLayer::firstScoreText() const {
    return std::to_string(arcadeSession()->getScore());
}

void ArcadeGameLayer::fillQueue() {
    // These references keep the bubbles alive while the session drops its own below; savedOrDrawn
    // gets only a plain pointer.
    reef::RefPtr<Bubble> savedCurrent = arcadeSession()->getCurrentBubble();
    reef::RefPtr<Bubble> savedNext = arcadeSession()->getNextBubble();
    // The run in memory lets go of them: this layer holds the queue from now on.
    arcadeSession()->setCurrentBubble(nullptr);
    arcadeSession()->setNextBubble(nullptr);
    takeCurrent(savedOrDrawn(savedCurrent.get(), gunPosition()));
    takeNext(savedOrDrawn(savedNext.get(), slotPosition()));
}

// A null bubble, or one without a sprite, also leads to a new draw, so a run without a saved queue
// still fills both places.
Bubble* ArcadeGameLayer::savedOrDrawn(Bubble* saved, reef::Vec2 at) {
    // A bubble still shown by an earlier screen is not taken over.
    const bool usable = saved && saved->getSprite() && !saved->getSprite()->getParent();
    if (!usable) {
        return drawBubble(at.x, at.y);
    }
    grid->addBubbleExclude(saved);
    saved->setPosition(at);
    return saved;
}

void ArcadeGameLayer::showCoinCount() {
    levelLabel = addLevelText(levelText(grid->getLevelNumber()));
    fitWidth(levelLabel.get(), LEVEL_WIDTH);
    char goal[LEVEL_TEXT_SIZE];
    std::snprintf(goal, sizeof goal, "%s %u", TextFactory::sharedInstance()->get("goal_label"),
                  static_cast<unsigned>(grid->getLevelScore()));
    goalLabel = reef::Label::createWithBMFont(AssetsHelper::FONT_DEFAULT_SMALL, goal);
    goalLabel->setPosition(static_cast<float>(Layout::PUZZLE_STAR_TWO_X),
                           static_cast<float>(Layout::PUZZLE_STAR_TWO_Y));
    fitWidth(goalLabel.get(), GOAL_WIDTH);
    addChild(goalLabel.get(), labelZ());
}

std::string ArcadeGameLayer::levelText(int level) {
    char text[LEVEL_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%s %d/%d", TextFactory::sharedInstance()->get("level_label"),
                  level, LEVEL_COUNT);
    return text;
}

void ArcadeGameLayer::fitWidth(reef::Label* label, float width) {
    // Compares the width as shown, scale included: a label 370 wide at scale 0.5 shows 185, so for
    // a width of 148 its scale becomes 0.4. A narrower label is not enlarged.
    const float wide = label->getContentSize().width * label->getScale();
    if (wide > width) {
        label->setScale(label->getScale() * width / wide);
    }
}

void ArcadeGameLayer::onSwitch() {
    U::dout("switchBubble");
}

unsigned ArcadeGameLayer::addPoints(unsigned points) {
    ArcadeSessionManager* run = arcadeSession();
    // The factor applies to the new points only: 30 points at factor 2 add 60 to the total.
    run->setScore(run->getScore() + points * run->getScoreFactor());
    return run->getScore();
}

void ArcadeGameLayer::save(int level) {
    ArcadeSessionManager* run = arcadeSession();
    if (bubbleLayer) {
        bubbleLayer->save();
    }
    // The queue must be back in the session before run->save is called, because fillQueue took it
    // out.
    run->setCurrentBubble(currentBubble.get());
    run->setNextBubble(nextBubble.get());
    // This renumbers the live board as well, so after a win the board is written under the number
    // of the level to come.
    grid->setLevelNumber(level);
    run->save(grid.get());
    // The saved text holds the queue; the next scene rebuilds it from there.
    run->setCurrentBubble(nullptr);
    run->setNextBubble(nullptr);
}
