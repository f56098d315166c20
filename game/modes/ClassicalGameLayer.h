#pragma once

#include "game/modes/GameLayer.h"

// The classical shooter: the board creeps down behind it and freezes while the pause overlay
// is up.
class ClassicalGameLayer : public GameLayer {
public:
    static ClassicalGameLayer* create(BubbleGrid* grid);

protected:
    BubbleLayer* createBubbleLayer() const override;
    bool pauseHoldsBoard() const override { return true; }
    void showCoinCount() override;

private:
    ClassicalGameLayer() = default;
};
