#pragma once

#include "game/play/BubbleLayer.h"

// The puzzle board: the whole board drops one row every few shots, ink bubbles darken their
// surroundings when a shot lands beside them, and the level is won by clearing the board.
// No props act here except the star; laser, bomb and colour bubbles land like colours.
class PuzzleBubbleLayer : public BubbleLayer {
public:
    static constexpr float FROZEN_STEP = 0.07f;
    // Shots in a row without touching ink after which the overlays come off.
    static constexpr int INK_CLEAR_SHOTS = 5;
    static constexpr float INK_FADE_TIME = 0.5f;
    static constexpr float STAR_SCALE = 0.8333f;
    static constexpr float DROP_TIME = 0.2f;

    static PuzzleBubbleLayer* create();
    bool init() override;

    void goDown() override;
    int getInkCount() const { return inkCount; }

protected:
    const BoardRules& boardRules() const override;
    void onShoot() override { ++inkCount; }
    void placeGird(Bubble* bubble) override;
    void judgeMoveDown() override {}
    void handleSpecialBubble(const BubbleList& neighbours) override;
    int countJumpScore(int i) const override;
    int countFallScore(int j) const override;
    unsigned countCombScore(int c) const override;
    void collectStar(reef::Sprite* star) override;
    void clearBubbleChildren(Bubble* bubble) override;

private:
    PuzzleBubbleLayer() = default;
    void explodeInk(Bubble* ink);
    void blackenArea(Bubble* ink);
    void dropCutOffBubbles();

    int inkCount = 0;
};
