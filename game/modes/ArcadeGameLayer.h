#pragma once

#include "game/modes/GameLayer.h"

// The arcade shooter: its score is the running score of the arcade run, its queue carries over
// from the saved run, it keeps queued bubbles whatever colours leave the board, and its board
// holds still while the pause overlay is up.
class ArcadeGameLayer : public GameLayer {
public:
    static ArcadeGameLayer* create(BubbleGrid* grid);

    // Writes the run with the board, the queue and the counters, under the given level number.
    void save(int level);
    void checkCurAndNextBubble() override {}
    unsigned getScore() const override;

protected:
    BubbleLayer* createBubbleLayer() const override;
    bool pauseHoldsBoard() const override { return true; }
    bool hasStarSlots() const override { return false; }
    std::string firstScoreText() const override;
    void fillQueue() override;
    void onSwitch() override;
    unsigned addPoints(unsigned points) override;

private:
    ArcadeGameLayer() = default;
    // The saved queued bubble placed at a position, or a new draw there.
    Bubble* savedOrDrawn(Bubble* saved, reef::Vec2 at);
};
