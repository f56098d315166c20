/*
 * Plays arcade runs through the game's screens and checks what survives when a level or a run
 * ends: by a win, home, a loss, the last level or a new process. Tests reach a level by saving a
 * run there and reopening the scene, then win with a lowered score target or lose on purpose. A
 * RunPicture taken before a change of screen is compared with one taken after it, because the
 * screen and its layers are replaced while the run must carry over. The waits between steps pick
 * the stage being checked, such as the banner or the screen after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/UserDefault.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeGameLayer.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/SceneRouter.h"
#include "game/module/GameModule.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/GameConfig.h"
#include "game/play/BubbleLayer.h"
#include "game/present/VisibleBounds.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// Looks at direct children only, so a picture nested deeper is not found. A frame name the cache
// does not know gives false, the same answer as a picture that is not shown.
bool showsPicture(reef::Node* parent, const char* frame) {
    const reef::SpriteFrame* wanted = reef::SpriteFrameCache::getInstance().findSpriteFrame(frame);
    for (reef::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<reef::Sprite*>(child);
        if (sprite != nullptr && wanted != nullptr && sprite->isFrameDisplayed(wanted)) {
            return true;
        }
    }
    return false;
}

ArcadeSessionManager* run() {
    return ArcadeSessionManager::sharedArcadeSessionManager();
}

// What a player sees of a run: the board cell by cell, the score, the queue and the counters.
struct RunPicture {
    // One entry per cell index: the bubble's type as a number, or -1 for an empty cell, so a
    // shifted bubble counts as a difference.
    std::vector<int> cells;
    uint32_t score = 0;
    BubbleTypes current = BUBBLE_NONE;
    BubbleTypes next = BUBBLE_NONE;
    int shootCount = 0;
    int combCount = 0;

    bool operator==(const RunPicture& other) const {
        return cells == other.cells && score == other.score && current == other.current &&
               next == other.next && shootCount == other.shootCount && combCount == other.combCount;
    }
};

}  // namespace

class ArcadeFlowTest : public ModesTestBase {
protected:
    // Null when no screen is open or the open one is not an arcade screen, which is why it is
    // asserted again after some scene changes.
    ArcadeScene* arcade() const { return dynamic_cast<ArcadeScene*>(screen()); }
    ArcadeGameLayer* shooter() const { return dynamic_cast<ArcadeGameLayer*>(game()); }

    // A run saved at a level, as a player who got that far left it, opened again.
    void startAtLevel(int level) {
        // A first arcade screen is opened just to have a layer that can save; the scene made next
        // picks up the saved run at that level.
        open(MODE_ARCADE);
        shooter()->save(level);
        SceneRouter::replace(ArcadeScene::scene(), 0);
        frames(2);
        // A failure here returns from this helper only, and the calling test carries on.
        ASSERT_EQ(screen()->getLevel(), level);
    }
    // Reads both loaded bubbles without a null check, so call it only while the game has a current
    // and a next one. The score comes from the run, the counters from the bubble layer.
    RunPicture picture() const {
        RunPicture p;
        for (int i = 0; i < BubbleGrid::CELL_COUNT; ++i) {
            const Bubble* bubble = grid()->get(i);
            p.cells.push_back(bubble ? static_cast<int>(bubble->getType()) : -1);
        }
        p.score = run()->getScore();
        p.current = game()->getCurrentBubble()->getType();
        p.next = game()->getNextBubble()->getType();
        p.shootCount = board()->getShootCount();
        p.combCount = board()->getCombCount();
        return p;
    }
    void shootOnce() {
        tap(straightUp());
        untilResolved();
        seconds(0.2f);
    }
    // The shot that reaches the level's score target.
    void reachTheTarget() {
        // The target is set one point above the present score, 1 for a run with no points, so a
        // single scoring shot clears the level. It must be set before the shot, while the score is
        // still the old one.
        grid()->setLevelScore(run()->getScore() + 1);
        leaveOneRowForTheShot();
        tap(straightUp());
        untilResolved();
        ASSERT_TRUE(game()->isLevelCleared());
    }
};

TEST_F(ArcadeFlowTest, ClearingLevelThreeContinuesLevelFourWithTheSameRun) {
    startAtLevel(3);
    shootOnce();
    reachTheTarget();
    // Taken once the level is cleared but before its level-up starts, so it is the state the next
    // level must take over.
    const RunPicture before = picture();
    // With both values above zero, a run reset on the way to level 4 could not match the picture.
    ASSERT_GT(before.score, 0u);
    ASSERT_GT(before.shootCount, 0);
    // 0.6 s falls within the level-up; the further 1.6 s below takes the run past it into the
    // level 4 screen.
    seconds(0.6f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_LEVEL_UP);
    EXPECT_TRUE(arcade()->getLevelUpLayer()->isVisible());
    EXPECT_FALSE(screen()->getMaskLayer()->isVisible());
    // The banner names the next level and stands on its plate over the board's score words.
    EXPECT_TRUE(arcade()->getLevelUpNext()->isVisible());
    EXPECT_EQ(arcade()->getLevelUpNext()->getString(), "Level 4/20");
    EXPECT_GT(arcade()->getLevelUpLayer()->getLocalZOrder(), game()->getLocalZOrder());
    const reef::Rect banner = VisibleBounds::inWorld(arcade()->getLevelUpBanner());
    for (reef::Node* words : {static_cast<reef::Node*>(arcade()->getLevelUpSprite()),
                              static_cast<reef::Node*>(arcade()->getLevelUpNext())}) {
        const reef::Rect box = VisibleBounds::inWorld(words);
        EXPECT_GT(box.getMinX(), banner.getMinX());
        EXPECT_LT(box.getMaxX(), banner.getMaxX());
        EXPECT_GT(box.getMinY(), banner.getMinY());
        EXPECT_LT(box.getMaxY(), banner.getMaxY());
    }
    seconds(1.6f);

    ASSERT_NE(arcade(), nullptr);
    EXPECT_EQ(screen()->getLevel(), 4);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
    EXPECT_TRUE(picture() == before);
    EXPECT_EQ(game()->getScoreLabel()->getString(), std::to_string(before.score));
    // Each level is a screen of its own and adds its own statistics when it is left.
    EXPECT_EQ(GameConfig::getShootBubbleCount(), 2);
}

TEST_F(ArcadeFlowTest, TheDisplayNamesTheLevelOfTheRunAndTheScoreItNeeds) {
    startAtLevel(3);
    EXPECT_EQ(shooter()->getLevelLabel()->getString(), "Level 3/20");
    // The goal of the third level file.
    EXPECT_EQ(shooter()->getGoalLabel()->getString(), "Goal 6705");
    // The tray that holds the stars elsewhere holds the goal: there are no star slots.
    for (int slot = 1; slot <= GameLayer::MAX_STARS; ++slot) {
        EXPECT_EQ(game()->getChildByTag(GameLayer::STAR_SLOT_TAG + slot), nullptr);
    }
    const reef::Rect screenArea(0, 0, static_cast<float>(Layout::WIDTH),
                                static_cast<float>(Layout::HEIGHT));
    // Gun and base are joined into one box, so a label lying in a gap between them fails too.
    const reef::Rect shooterArea =
        VisibleBounds::join(VisibleBounds::inWorld(game()->getGun()),
                            VisibleBounds::inWorld(game()->getShooterBottom()));
    for (reef::Label* label :
         {shooter()->getLevelLabel(), shooter()->getGoalLabel(), game()->getScoreLabel()}) {
        SCOPED_TRACE(label->getString());
        const reef::Rect box = VisibleBounds::inWorld(label);
        EXPECT_GE(box.getMinX(), screenArea.getMinX());
        EXPECT_LE(box.getMaxX(), screenArea.getMaxX());
        EXPECT_GE(box.getMinY(), screenArea.getMinY());
        EXPECT_LE(box.getMaxY(), screenArea.getMaxY());
        EXPECT_FALSE(box.intersectsRect(shooterArea));
    }

    // The last level's banner names no next level.
    startAtLevel(ArcadeScene::LAST_LEVEL);
    EXPECT_EQ(shooter()->getLevelLabel()->getString(), "Level 20/20");
    reachTheTarget();
    seconds(0.6f);
    EXPECT_FALSE(arcade()->getLevelUpNext()->isVisible());
}

TEST_F(ArcadeFlowTest, HomeInLevelFiveAndANewProcessResumeTheRunExactly) {
    startAtLevel(5);
    shootOnce();
    shootOnce();
    const RunPicture before = picture();
    tap(pauseButton());
    seconds(0.3f);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "home_normal.png"));
    seconds(1.0f);
    EXPECT_EQ(screen(), nullptr);
    // Home leaves no game screen, and the run's level and score already count as bests although
    // the run can go on.
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 5);
    EXPECT_EQ(GameConfig::getArcadeBestScore(), before.score);

    // The next process.
    GameModule::end();
    reef::Director::getInstance().reset();
    // Dropping the shared settings object makes the next read come from the stored file, so the
    // comparison shows that the run was written out and not just kept in memory.
    reef::UserDefault::destroyInstance();
    open(MODE_ARCADE);
    EXPECT_EQ(screen()->getLevel(), 5);
    EXPECT_TRUE(picture() == before);
}

// The stored values are the bests before the run, bestScore and bestLevel those expected after it.
// Each run is lost at level 3 with runScore points.
struct FailCase {
    const char* name;
    uint32_t storedScore;
    int storedLevel;
    uint32_t runScore;
    bool badge;
    uint32_t bestScore;
    int bestLevel;
};

class ArcadeFailTest : public ArcadeFlowTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ArcadeFailTest, TheLostRunStoresItsBestsShowsTheBadgeAndIsDiscarded) {
    const FailCase c = GetParam();
    GameConfig::setArcadeBestScore(c.storedScore, c.storedLevel);
    startAtLevel(3);
    run()->setScore(c.runScore);
    loseTheLevel();

    EXPECT_EQ(screen()->getState(), GameScene::STATE_FAILED);
    EXPECT_TRUE(screen()->getLevelFailedLayer()->isVisible());
    EXPECT_EQ(arcade()->getFailedScoreLabel()->getString(), std::to_string(c.runScore));
    EXPECT_EQ(screen()->isNewHighScore(), c.badge);
    EXPECT_EQ(screen()->getLevelFailedLayer()->getChildByTag(ArcadeScene::BADGE_TAG)->isVisible(),
              c.badge);
    EXPECT_EQ(GameConfig::getArcadeBestScore(), c.bestScore);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), c.bestLevel);
    // The empty session is what makes the next visit start at level 1 instead of resuming the lost
    // level 3.
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
    EXPECT_TRUE(hasItem(screen()->getLevelFailedLayer(), "replay_normal.png"));
    EXPECT_FALSE(hasItem(screen()->getLevelFailedLayer(), "home_normal.png"));

    // Leaving without replay: the next visit starts a new run.
    SceneRouter::replace(ArcadeScene::scene(), 0);
    frames(2);
    EXPECT_EQ(screen()->getLevel(), 1);
    EXPECT_EQ(run()->getScore(), 0u);
}

// Score and level are separate maxima: a stored 5000 at level 1 and a run of 1234 lost at level 3
// leave 5000 and 3, while 100 at level 9 becomes 1234 and 9. The badge follows the score alone,
// and an equal score earns it, as with 1234 against 1234.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcadeFailTest,
    ::testing::Values(FailCase{"EqualScore", 1234, 2, 1234, true, 1234, 3},
                      FailCase{"HigherLevelOnly", 5000, 1, 1234, false, 5000, 3},
                      FailCase{"NewBest", 100, 9, 1234, true, 1234, 9},
                      // Nothing scored is no best, though it equals the empty store's best.
                      FailCase{"NothingScored", 0, 0, 0, false, 0, 3}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(ArcadeFlowTest, ReplayAfterALostRunStartsAtLevelOne) {
    startAtLevel(4);
    loseTheLevel();
    ASSERT_TRUE(pressItem(screen()->getLevelFailedLayer(), "replay_normal.png"));
    seconds(1.0f);
    ASSERT_NE(arcade(), nullptr);
    EXPECT_EQ(screen()->getLevel(), 1);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
}

TEST_F(ArcadeFlowTest, AfterTheLastLevelTheFinalScoreIsShownStoredAndTheRunEnds) {
    startAtLevel(ArcadeScene::LAST_LEVEL);
    reachTheTarget();
    // Read before the wait, because the run has ended by the time the panel is up.
    const uint32_t finalScore = run()->getScore();
    // Long enough for the level-up banner to come and go and the cleared panel to replace it.
    seconds(3.5f);
    ASSERT_NE(arcade(), nullptr);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_CLEARED);
    EXPECT_TRUE(screen()->getMaskLayer()->isVisible());
    EXPECT_TRUE(screen()->getLevelClearedLayer()->isVisible());
    EXPECT_FALSE(arcade()->getLevelUpLayer()->isVisible());
    EXPECT_EQ(arcade()->getClearedScoreLabel()->getString(), std::to_string(finalScore));
    // The panel says the whole run is done, and a first run with points is a best.
    EXPECT_TRUE(showsPicture(screen()->getLevelClearedLayer(), "run_complete.png"));
    EXPECT_FALSE(showsPicture(screen()->getLevelClearedLayer(), "level_cleared.png"));
    EXPECT_TRUE(screen()->isNewHighScore());
    EXPECT_TRUE(
        screen()->getLevelClearedLayer()->getChildByTag(ArcadeScene::BADGE_TAG)->isVisible());
    EXPECT_EQ(GameConfig::getArcadeBestScore(), finalScore);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), ArcadeScene::LAST_LEVEL);
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
    EXPECT_EQ(interstitials(), 1);

    // Touches and the pause button are refused.
    tap(pauseButton());
    EXPECT_FALSE(screen()->getPauseLayer()->isVisible());

    // Home does not bring the finished run back.
    ASSERT_TRUE(pressItem(screen()->getLevelClearedLayer(), "home_normal.png"));
    seconds(1.0f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
}

TEST_F(ArcadeFlowTest, ACompleteRunBelowTheStoredBestShowsNoBadge) {
    GameConfig::setArcadeBestScore(10000000, ArcadeScene::LAST_LEVEL);
    startAtLevel(ArcadeScene::LAST_LEVEL);
    reachTheTarget();
    seconds(3.5f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_CLEARED);
    EXPECT_FALSE(screen()->isNewHighScore());
    EXPECT_FALSE(
        screen()->getLevelClearedLayer()->getChildByTag(ArcadeScene::BADGE_TAG)->isVisible());
}

TEST_F(ArcadeFlowTest, ANewRunFollowsTheLastLevelThroughReplay) {
    startAtLevel(ArcadeScene::LAST_LEVEL);
    reachTheTarget();
    seconds(3.5f);
    ASSERT_TRUE(pressItem(screen()->getLevelClearedLayer(), "replay_normal.png"));
    seconds(1.0f);
    ASSERT_NE(arcade(), nullptr);
    EXPECT_EQ(screen()->getLevel(), 1);
    EXPECT_EQ(run()->getScore(), 0u);
}

TEST_F(ArcadeFlowTest, ThePauseHoldsTheBubbleInFlightAndOffersNoReplay) {
    open(MODE_ARCADE);
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "play_normal.png"));
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "home_normal.png"));
    EXPECT_FALSE(hasItem(screen()->getPauseLayer(), "replay_normal.png"));
    EXPECT_FALSE(hasItem(screen()->getPauseLayer(), "select_level_normal.png"));
    // Held by reference, because the game moves on to another current bubble once this one is
    // fired, and its height and landing are still read below.
    const reef::RefPtr<Bubble> shot(game()->getCurrentBubble());
    tap(straightUp());
    // Two frames start the shot without letting it land, so the pause catches it in the air.
    frames(2);
    tap(pauseButton());
    seconds(0.3f);
    EXPECT_EQ(screen()->getPauseLayer()->getPosition(), reef::Vec2(0, 0));
    ASSERT_EQ(board()->getFlyingCount(), 1u);
    const float held = shot->getPositionY();
    seconds(3.0f);
    EXPECT_EQ(board()->getFlyingCount(), 1u);
    EXPECT_FALSE(shot->isLanded());
    EXPECT_FLOAT_EQ(shot->getPositionY(), held);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "play_normal.png"));
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
    untilResolved();
    EXPECT_EQ(board()->getFlyingCount(), 0u);
}

// A level won behind the pause overlay (the shot resolved just before the pause was tapped):
// the level-up runs under the overlay, and its home item keeps the run.
TEST_F(ArcadeFlowTest, HomeDuringALevelUpBehindThePauseKeepsTheRunAtTheNextLevel) {
    startAtLevel(3);
    reachTheTarget();
    // The callback is called directly so that the pause comes before the step that starts the
    // level-up. One STEP_INTERVAL later the state has turned from paused to level-up.
    arcade()->menuPauseCallback(nullptr);
    ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    seconds(GameScene::STEP_INTERVAL);
    ASSERT_EQ(screen()->getState(), GameScene::STATE_LEVEL_UP);
    const RunPicture before = picture();
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "home_normal.png"));
    seconds(2.0f);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(GameConfig::getArcadeSession(), "");
    EXPECT_EQ(GameConfig::getArcadeBestScore(), before.score);
    // The run is kept as standing at level 4 once level 3 is won, so 4 is the best level though
    // nothing was shot there.
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 4);

    open(MODE_ARCADE);
    EXPECT_EQ(screen()->getLevel(), 4);
    EXPECT_TRUE(picture() == before);
}

TEST_F(ArcadeFlowTest, HomeDuringTheLastLevelUpEndsTheRunWithItsBests) {
    startAtLevel(ArcadeScene::LAST_LEVEL);
    reachTheTarget();
    arcade()->menuPauseCallback(nullptr);
    seconds(GameScene::STEP_INTERVAL);
    ASSERT_EQ(screen()->getState(), GameScene::STATE_LEVEL_UP);
    const uint32_t finalScore = run()->getScore();
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "home_normal.png"));
    seconds(2.0f);
    EXPECT_EQ(screen(), nullptr);
    // No level follows the last one, so home ends the run here instead of keeping it as it does
    // after level 3.
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
    EXPECT_EQ(GameConfig::getArcadeBestScore(), finalScore);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), ArcadeScene::LAST_LEVEL);
}

TEST_F(ArcadeFlowTest, ARunLostBehindThePauseOverlayIsNotSavedByItsHomeItem) {
    startAtLevel(2);
    tap(pauseButton());
    ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    // The loss takes effect under the overlay and replaces the paused state, so home must then go
    // by the loss.
    loseTheLevel();
    EXPECT_EQ(screen()->getState(), GameScene::STATE_FAILED);

    // The home item of the pause overlay underneath.
    arcade()->menuHomeCallback(nullptr);
    seconds(1.0f);
    EXPECT_EQ(screen(), nullptr);
    // A session saved here would bring the lost run back on the next visit.
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
}
