#pragma once

#include <vector>

#include "engine/core/Label.h"
#include "engine/core/MenuItemSprite.h"
#include "game/modes/GameScene.h"

// The screen of one classical or puzzle level: won by clearing the board, with the collected
// stars flying into the cleared overlay, the level record and the unlocks; lost with the
// frost and the failed overlay, whose next-level item needs an unlocked level or an earned
// reward. ClassicalScene and PuzzleScene give the mode's keys and the few other differences.
class NumberedLevelScene : public GameScene {
public:
    static constexpr int LAST_LEVEL = 400;
    // Winning these levels never asks for an interstitial.
    static constexpr int NO_AD_LEVEL_ONE = 10;
    static constexpr int NO_AD_LEVEL_TWO = 31;
    static constexpr int STAR_LEFT_TAG = 101;
    static constexpr int STAR_MIDDLE_TAG = 102;
    static constexpr int STAR_RIGHT_TAG = 103;
    static constexpr int BADGE_TAG = 104;
    static constexpr float STAR_START_SCALE = 3.0f;
    static constexpr float STAR_SHRINK_TIME = 0.7f;
    static constexpr float SCORE_COUNT_TIME = 0.5f;
    static constexpr float TOP_GAP_FACTOR = 1.5f;
    static constexpr int FAILED_TORTOISE_DROP = -30;
    static constexpr size_t TITLE_SIZE = 100;

    void levelCleared();
    void levelFailed();
    void levelClearedCallback(reef::Node* node);
    void levelFailedCallback(reef::Node* node);
    void levelFailedFinalCallback(reef::Node* node);
    void showStar(reef::Vec2 position, void (NumberedLevelScene::*callback)(reef::Node*));
    void showSecondStarCallback(reef::Node* star);
    void showThirdStarCallback(reef::Node* star);
    void showThirdStarEndCallback(reef::Node* star);
    void showStarExploading(reef::Vec2 position);
    void countTotalScore();
    void showHighScoreCallback(reef::Node* badge);

    void menuHomeCallback(reef::Ref* sender);
    void menuReplayCallback(reef::Ref* sender);
    void menuNextLevelCallback(reef::Ref* sender);
    void menuSelectLevelCallback(reef::Ref* sender);

    reef::Label* getTotalScoreLabel() const { return totalScoreLabel.get(); }
    reef::MenuItemSprite* getNextLevelItem() const { return nextLevelItem.get(); }
    // The cleared overlay offers the next level (the next level lies in the same season).
    bool isNextLevelOffered() const { return clearedNextLevelItem != nullptr; }

protected:
    // The mode's keys, records and numbers.
    struct ModeRules {
        GameModes mode;
        float failedDelayPerRow;
        float starMoveTime;
        int pauseTitleGap;
        int pauseMenuGap;
        int pauseRowsDown;
        int clearedScoreTitleGap;
        int clearedScoreGap;
    };

    NumberedLevelScene() = default;

    virtual ModeRules rules() const = 0;
    virtual int readCurrentLevel() const = 0;
    virtual void storeCurrentLevel(int value) const = 0;
    virtual void unlockLevel(int value) const = 0;
    virtual void storeMaxSeason(int season) const = 0;
    virtual bool isUnlocked(int value) const = 0;
    virtual reef::Scene* newScene() const = 0;
    // The failed overlay's own piece: the classical tortoise or the puzzle score.
    virtual void addFailedContent(reef::Node* bg, reef::Node* title) = 0;
    virtual void beforeNextLevelShown() {}
    virtual void onPauseTitle(const char*) {}
    // The pause before the failed overlay, while the frost climbs.
    virtual reef::ActionInterval* failedDelay(float seconds) const;

    Orders orders() const override;
    void beginInit() override;
    void initPauseLayer() override;
    void initResultLayers() override;
    void afterOverlays() override;
    BubbleGrid* loadBoard() override;
    bool isPlayable(const BubbleGrid* board) const override { return !board->isEmpty(); }
    void leaveUnplayable() override { menuSelectLevelCallback(nullptr); }
    void afterGameLayer() override;
    void onCleared() override { levelCleared(); }
    void onFailed() override { levelFailed(); }
    void leaveResult() override { menuSelectLevelCallback(nullptr); }

    uint32_t totalScore() const;

    reef::RefPtr<reef::Label> totalScoreLabel;
    reef::RefPtr<reef::Label> failedScoreLabel;
    reef::RefPtr<reef::MenuItemSprite> nextLevelItem;
    reef::RefPtr<reef::MenuItemSprite> clearedNextLevelItem;
    // The failed overlay's panel and bottom row, laid out again when the next-level item comes
    // or goes; both are held by the overlay.
    const reef::Node* failedRowBackground = nullptr;
    std::vector<reef::Node*> failedRow;

private:
    // Drawing orders of the screen's layers, and of the pieces inside an overlay.
    static constexpr int Z_GAME = 1;
    static constexpr int Z_PAUSE_MENU = 8;
    static constexpr int Z_MASK = 11;
    static constexpr int Z_OVERLAY = 12;
    static constexpr int Z_TITLE = 1;
    static constexpr int Z_SLOTS = 2;
    static constexpr int Z_BADGE = 3;

    void initLevelClearedLayer();
    void initLevelFailedLayer();
    void showNextLevelItem(bool shown);
    // The failed overlay offers the next level: the ad's reward was earned, or it is unlocked.
    bool isNextLevelOpen() const;
    reef::Vec2 starStart(int tag) const;
};
