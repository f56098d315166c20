#pragma once

#include "game/modes/GameLayer.h"

// The classical shooter: the board creeps down behind it and freezes while the pause overlay
// is up.
class ClassicalGameLayer : public GameLayer {
public:
    static ClassicalGameLayer* create(BubbleGrid* grid);

    void setPaused(bool value) override { paused = value; }
    bool isPaused() const override { return paused; }

protected:
    BubbleLayer* createBubbleLayer() const override;
    void showCoinCount() override;

private:
    ClassicalGameLayer() = default;

    bool paused = false;
};
