#pragma once

#include <string>

#include "game/modes/GameLayer.h"

// The arcade shooter: its score is the running score of the arcade run, its queue carries over
// from the saved run, it keeps queued bubbles whatever colours leave the board, and its board
// holds still while the pause overlay is up.
class ArcadeGameLayer : public GameLayer {
public:
    static constexpr int LEVEL_COUNT = 20;
    // The goal stands in the tray that holds the stars in the other modes, within its width.
    static constexpr float GOAL_WIDTH = 148.0f;
    // The level label keeps clear of the shooter in the middle of the console.
    static constexpr float LEVEL_WIDTH = 200.0f;

    // "Level n/20" in the player's language.
    static std::string levelText(int level);
    // Shrinks a label that is wider than `width` to that width.
    static void fitWidth(reef::Label* label, float width);

    reef::Label* getLevelLabel() const { return levelLabel.get(); }
    reef::Label* getGoalLabel() const { return goalLabel.get(); }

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
    // The level of the run and the score it needs.
    void showCoinCount() override;

private:
    ArcadeGameLayer() = default;
    // The saved queued bubble placed at a position, or a new draw there.
    Bubble* savedOrDrawn(Bubble* saved, reef::Vec2 at);

    reef::RefPtr<reef::Label> levelLabel;
    reef::RefPtr<reef::Label> goalLabel;
};
