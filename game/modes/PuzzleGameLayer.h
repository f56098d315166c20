#pragma once

#include "game/modes/GameLayer.h"

// The puzzle shooter: its gun stands where the level puts it, its queue holds plain colours,
// and its stars and labels are drawn over the frame.
class PuzzleGameLayer : public GameLayer {
public:
    static constexpr int Z_STAR_SLOTS = 14;
    static constexpr int Z_LABELS = 15;

    static PuzzleGameLayer* create(BubbleGrid* grid);

protected:
    BubbleLayer* createBubbleLayer() const override;
    float shooterX(float gunWidth) const override;
    int slotTapBase(float slotHeight) const override;
    int starZ() const override { return Z_LABELS; }
    int starSlotZ() const override { return Z_STAR_SLOTS; }
    int labelZ() const override { return Z_LABELS; }
    void showCoinCount() override;
    Bubble* drawBubble(float x, float y) override;
    bool eggHandlerFirst() const override { return true; }

private:
    PuzzleGameLayer() = default;
};
