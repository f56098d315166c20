/*
 * Adapts the shared shooter layer to puzzle boards, taking the gun's position and the new bubbles
 * from the grid itself.
 */
#include "game/modes/PuzzleGameLayer.h"

#include "game/board/Layout.h"
#include "game/persist/Config.h"
#include "game/play/PuzzleBubbleLayer.h"

PuzzleGameLayer* PuzzleGameLayer::create(BubbleGrid* grid) {
    return createOnBoard(new PuzzleGameLayer(), grid);
}

BubbleLayer* PuzzleGameLayer::createBubbleLayer() const {
    return PuzzleBubbleLayer::create();
}

float PuzzleGameLayer::shooterX(float gunWidth) const {
    // The gun stays at least half its width inside the walls.
    float x = static_cast<float>(grid->getShooterX());
    // With walls at 0 and 480 and a gun 100 wide, x is held between 50 and 430.
    const float lowest = static_cast<float>(Layout::BOUND_X_MIN) + gunWidth / 2;
    const float highest = static_cast<float>(Layout::BOUND_X_MAX) - gunWidth / 2;
    if (lowest > x) {
        x = lowest;
    } else if (highest < x) {
        x = highest;
    }
    // Dropping the fraction puts the gun on a whole coordinate, for example 61.5 becomes 61.
    return static_cast<float>(static_cast<int>(x));
}

int PuzzleGameLayer::slotTapBase(float slotHeight) const {
    return static_cast<int>(slotHeight / 2 + static_cast<float>(Layout::BUBBLE_R));
}

void PuzzleGameLayer::showCoinCount() {
    addLevelLabel(Config::getCurrentLevel());
}

Bubble* PuzzleGameLayer::drawBubble(float x, float y) {
    return grid->randomBubble(x, y);
}
