#pragma once

#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "game/modes/ArcadeGameLayer.h"
#include "game/modes/GameScene.h"

// The screen of one level of the arcade run. Reaching the level's score target shows the
// level-up picture and carries the board, the score and the queue into a new screen for the
// next level; reaching the dead line ends the run, stores its bests and discards it. After the
// last level the run-complete overlay shows the final score, the badge for a best, and offers
// a new run or the menu.
class ArcadeScene : public GameScene {
public:
    static constexpr int LAST_LEVEL = ArcadeGameLayer::LEVEL_COUNT;
    // The new-best badge of the failed and the run-complete overlays.
    static constexpr int BADGE_TAG = 101;
    static constexpr float FAILED_DELAY_PER_ROW = 0.07f;
    static constexpr float LEVEL_UP_TIME = 1.5f;
    static constexpr float LEVEL_UP_RISE_TIME = 1.0f;
    static constexpr float LEVEL_UP_RISE = 60.0f;
    static constexpr float SCORE_COUNT_TIME = 0.5f;
    static constexpr float BANNER_PADDING = 16.0f;
    static constexpr uint8_t BANNER_PLATE_ALPHA = 150;

    static ArcadeScene* create();
    // A new engine scene holding a new arcade screen for the saved run, or a new run.
    static reef::Scene* scene();

    void levelUp();
    void goToNextLevel();
    void levelClearedCallback(reef::Node* node);
    void levelFailed();
    void levelFailedCallback(reef::Node* node);
    void levelFailedFinalCallback(reef::Node* node);
    void showHighScoreCallback(reef::Node* badge);
    void showStarExploading(reef::Vec2 position);

    void menuHomeCallback(reef::Ref* sender);
    void menuReplayCallback(reef::Ref* sender);

    reef::Layer* getLevelUpLayer() const { return levelUpLayer.get(); }
    reef::Sprite* getLevelUpSprite() const { return levelUpSprite.get(); }
    // The picture, the next level's name under it and their plate, which pop, rise and fade
    // as one.
    reef::Node* getLevelUpBanner() const { return levelUpBanner.get(); }
    reef::Label* getLevelUpNext() const { return levelUpNext.get(); }
    reef::Label* getFailedScoreLabel() const { return failedScoreLabel.get(); }
    reef::Label* getClearedScoreLabel() const { return clearedScoreLabel.get(); }

protected:
    Orders orders() const override;
    const char* logName() const override { return "ArcadeScene"; }
    void beginInit() override;
    void initPauseLayer() override;
    void initResultLayers() override;
    void afterOverlays() override;
    BubbleGrid* loadBoard() override;
    GameLayer* createGameLayer(BubbleGrid* board) override;
    bool isPlayable(const BubbleGrid* board) const override;
    void leaveUnplayable() override;
    void onCleared() override { levelUp(); }
    void onFailed() override { levelFailed(); }
    // Both ends of a run offer the menu.
    void leaveResult() override { menuHomeCallback(nullptr); }

private:
    // Drawing orders of the screen's layers, and of the pieces inside an overlay.
    static constexpr int Z_GAME = 5;
    static constexpr int Z_PAUSE_MENU = 10;
    static constexpr int Z_MASK = 14;
    static constexpr int Z_OVERLAY = 15;
    static constexpr int Z_CONTENT = 1;
    static constexpr int Z_PAUSE_CONTENT = 2;
    static constexpr int Z_BADGE = 3;

    ArcadeScene() = default;

    void initLevelUpLayer();
    void initLevelClearedLayer();
    void initLevelFailedLayer();
    // The "final score" title and the score under it, in the middle of a result panel.
    reef::Label* addScoreLines(reef::Layer* layer, const reef::Node* bg);
    // The hidden new-best badge on the panel's top edge.
    void addBadge(reef::Layer* layer, const reef::Node* bg);
    // Counts the run's score up on a result panel, and flies the badge in for a best.
    void showFinalScore(reef::Layer* layer, reef::Label* label);
    // The run's score, the best score and best level on the way out of the run.
    void storeBests(int reachedLevel);
    // The last level is won: the bests are stored and the run is over.
    void finishRun(int lastLevel);
    // The run kept for a later visit at a level, with its bests.
    void saveRun(int atLevel);
    uint32_t runScore() const;
    ArcadeGameLayer* arcadeLayer() const;

    reef::RefPtr<reef::Layer> levelUpLayer;
    reef::RefPtr<reef::Node> levelUpBanner;
    reef::RefPtr<reef::Sprite> levelUpSprite;
    reef::RefPtr<reef::Label> levelUpNext;
    reef::RefPtr<reef::Label> failedScoreLabel;
    reef::RefPtr<reef::Label> clearedScoreLabel;
};
