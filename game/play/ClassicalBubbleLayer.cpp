/*
 * Keeps the height of a scrolling board in one number: boardOffset grows as the board sinks, and
 * the layer rests at y = -boardOffset. The creep in stepDown moves the offset and the layer
 * together, frame by frame. The intro, the correction after a shot and the props set the new
 * offset at once and let slideToOffset bring the layer there, with the creep switched off until
 * the slide has ended.
 */
#include "game/play/ClassicalBubbleLayer.h"

#include <algorithm>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "game/board/BubbleGrid.h"
#include "game/board/ClassicalStatistics.h"
#include "game/board/Layout.h"
#include "game/play/ShooterCallbacks.h"

ClassicalBubbleLayer* ClassicalBubbleLayer::create() {
    return reef::initialised(new ClassicalBubbleLayer());
}

bool ClassicalBubbleLayer::init() {
    if (!BubbleLayer::init()) {
        return false;
    }
    addPropsNodes();
    return true;
}

const BubbleLayer::BoardRules& ClassicalBubbleLayer::boardRules() const {
    static const BoardRules rules{.specials = {BUBBLE_LASER, BUBBLE_BOMB, BUBBLE_COLOR},
                                  .alwaysSways = false,
                                  .hasPropsStep = true,
                                  .keepsFallingStar = true,
                                  .resolvesAfterPushUp = false,
                                  .frozenStepTime = FROZEN_STEP};
    return rules;
}

// False holds the flights as well as the scroll. Otherwise the scroll comes first, so the flights
// of this frame meet the board at its new offset.
bool ClassicalBubbleLayer::beforeFlights(float dt) {
    if ((gameLayer && gameLayer->isPaused()) || propsBusy) {
        return false;
    }
    stepDown(dt);
    return true;
}

void ClassicalBubbleLayer::stepDown(float dt) {
    if (!autoMoving || levelCleared || levelFailed || !grid) {
        return;
    }
    // A long frame counts for at most ANIMATION_INTERVAL_MIN, so a stall cannot make the board
    // leap down.
    boardOffset += grid->getMoveSpeed() * std::min(dt, Layout::ANIMATION_INTERVAL_MIN);
    setPosition(0, -boardOffset);
    judgeLevel();
}

void ClassicalBubbleLayer::onLevelDataReady() {
    const int lowest = grid->getRealRow();
    // With a lowest row of 10 the offset is -7 row gaps, so the layer rests 7 gaps above home; the
    // intro starts it 8 gaps lower, at 1 gap below home.
    boardOffset = static_cast<float>((START_ROW - lowest) * Layout::ROW_GAP);
    setPosition(0, -boardOffset - static_cast<float>(INTRO_ROWS * Layout::ROW_GAP));
    slideToOffset();
}

void ClassicalBubbleLayer::slideToOffset() {
    // The creep sets the position outright each frame and would fight the slide. Stopping the old
    // slide also drops its callback, which would otherwise restart the creep halfway through the
    // new one.
    autoMoving = false;
    // A new slide takes over from one still running, so the last offset asked for wins.
    stopActionByTag(SLIDE_TAG);
    reef::Action* slide = runAction(
        reef::Sequence::create(reef::MoveTo::create(SLIDE_TIME, reef::Vec2(0, -boardOffset)),
                               reef::CallFunc::create(reef::bindMember(
                                   this, &ClassicalBubbleLayer::moveBubblesToLineCallback)),
                               nullptr));
    slide->setTag(SLIDE_TAG);
}

void ClassicalBubbleLayer::moveBubblesToLineCallback() {
    autoMoving = true;
}

void ClassicalBubbleLayer::judgeMoveDown() {
    // Reaching the down count only ends the warning: the classical board steps by scrolling.
    if (shootCount >= grid->getDownCount()) {
        shootCount = 0;
        stopBlink();
    } else if (shootCount == grid->getDownCount() - 1) {
        showStepWarning();
    }
    // Adding boardOffset turns a height on screen into layer coordinates, as the layer is shifted
    // down by that much.
    const float line =
        boardOffset + static_cast<float>(Layout::BOUND_Y_MAX - SLIDE_ROWS * Layout::ROW_GAP);
    if (grid->isPositionHigherThan(line)) {
        boardOffset += static_cast<float>(SLIDE_ROWS * Layout::ROW_GAP);
        slideToOffset();
    }
    shooting = false;
    specialSoundPlayed = false;
}

void ClassicalBubbleLayer::boardPushedUp() {
    boardOffset -= static_cast<float>(SLIDE_ROWS * Layout::ROW_GAP);
    slideToOffset();
}

void ClassicalBubbleLayer::boardPulledDown() {
    boardOffset += static_cast<float>(SLIDE_ROWS * Layout::ROW_GAP);
    slideToOffset();
}

int ClassicalBubbleLayer::countJumpScore(int i) const {
    return ClassicalStatistics::countJumpScore(i);
}

int ClassicalBubbleLayer::countFallScore(int j) const {
    return ClassicalStatistics::countFallScore(j);
}

unsigned ClassicalBubbleLayer::countCombScore(int c) const {
    return ClassicalStatistics::countCombScore(c);
}
