#pragma once

#include "game/modes/NumberedLevelScene.h"

// The screen of one puzzle level: its pause overlay pops up without stopping the board, and
// its failed overlay counts up the score the level reached.
class PuzzleScene : public NumberedLevelScene {
public:
    static constexpr float FAILED_DELAY_PER_ROW = 0.07f;
    static constexpr float STAR_MOVE_TIME = 0.6f;
    static constexpr int PAUSE_TITLE_EXTRA_GAP = 6;
    static constexpr int CLEARED_SCORE_TITLE_LIFT = 16;
    static constexpr int CLEARED_SCORE_GAP = 10;
    static constexpr int FAILED_SCORE_GAP = 20;

    static PuzzleScene* create();
    // A new engine scene holding a new puzzle screen for the current puzzle level.
    static reef::Scene* scene();
    ~PuzzleScene() override;

    reef::Label* getFailedScoreLabel() const { return failedScoreLabel.get(); }

protected:
    const char* logName() const override { return ""; }
    ModeRules rules() const override;
    int readCurrentLevel() const override;
    void storeCurrentLevel(int value) const override;
    void unlockLevel(int value) const override;
    void storeMaxSeason(int season) const override;
    bool isUnlocked(int value) const override;
    reef::Scene* newScene() const override { return scene(); }
    GameLayer* createGameLayer(BubbleGrid* board) override;
    void addFailedContent(reef::Node* bg, reef::Node* title) override;
    void beforeNextLevelShown() override;
    void onPauseTitle(const char* title) override;
    void beforePauseButton() override;
    reef::ActionInterval* failedDelay(float seconds) const override;
    bool pausePops() const override { return true; }

private:
    PuzzleScene() = default;
};
