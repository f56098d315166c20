/*
 * Plays numbered levels from the start to their result and compares what the screen shows with
 * what is stored. A case stores its level, opens it and wins or loses through the helpers of the
 * base class, then reads the state, the overlays and the labels. Where storage matters, the cached
 * settings are dropped first, so that the values come from the file. The parameter structs keep
 * the expected outcome next to the input, and cases that differ by mode are written out on their
 * own.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/UserDefault.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameStatistics.h"
#include "game/levels/Season.h"
#include "game/modes/GameLayer.h"
#include "game/modes/NumberedLevelScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/persist/Record.h"
#include "game/play/BubbleLayer.h"
#include "game/present/TextFactory.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/ModeName.h"
#include "tests/modes/ModesTestBase.h"

namespace {

const char* const NEXT_LEVEL = "next_level_normal.png";

// Looks at direct children only and counts hidden sprites as well, so a picture nested deeper does
// not add to the result.
int countPictures(reef::Node* parent, const char* frame) {
    const reef::SpriteFrame* wanted = reef::SpriteFrameCache::getInstance().findSpriteFrame(frame);
    int count = 0;
    for (reef::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<reef::Sprite*>(child);
        count += sprite != nullptr && sprite->isFrameDisplayed(wanted) ? 1 : 0;
    }
    return count;
}

}  // namespace

// The classical and the puzzle screens share their flow; each case runs in both.
class NumberedLevelFlowTest : public ModesTestBase {
protected:
    // The level must be stored before the screen opens, because the screen is built for the stored
    // current level.
    void start(GameModes mode, int level) {
        storeCurrentLevel(mode, level);
        open(mode);
    }
    // Null when no game screen is running or when the screen is not a numbered level, as in
    // arcade.
    NumberedLevelScene* levelScreen() const { return dynamic_cast<NumberedLevelScene*>(screen()); }
    static bool isUnlocked(GameModes mode, int level) {
        return mode == MODE_CLASSICAL ? GameConfig::isUnlockClassicalLevel(level)
                                      : GameConfig::isUnlockPuzzleLevel(level);
    }
    // The record as the next process reads it from the settings file.
    static void storedRecord(GameModes mode, int level, int& stars, uint32_t& score) {
        // Both the manager and the settings are held in memory. Dropping just one could let the
        // calls below answer from the other.
        AchivementManager::purgeAchivementManager();
        reef::UserDefault::destroyInstance();
        stars = AchivementManager::sharedAchivementManager()->getStar(mode, level);
        score = AchivementManager::sharedAchivementManager()->getScore(mode, level);
    }
};

// The factor is what the raw score is expected to be multiplied by for that many stars: 1.0 for
// none, 1.6 for two and 2.0 for three.
struct StarCase {
    GameModes mode;
    int stars;
    double factor;
};

class WinWithStarsTest : public NumberedLevelFlowTest,
                         public ::testing::WithParamInterface<StarCase> {};

TEST_P(WinWithStarsTest, StarsLandTheTotalCountsUpAndTheRecordIsStored) {
    const StarCase c = GetParam();
    // The settings file is new for each test, so level 5 has no earlier record and level 6 is
    // opened by this win.
    start(c.mode, 5);
    collectStars(c.stars);
    EXPECT_EQ(game()->getStarCount(), c.stars);
    winTheLevel();

    EXPECT_EQ(screen()->getState(), GameScene::STATE_CLEARED);
    EXPECT_TRUE(screen()->getMaskLayer()->isVisible());
    EXPECT_TRUE(screen()->getLevelClearedLayer()->isVisible());
    // Only direct children are counted, so the large stars have to sit in the cleared layer
    // itself.
    EXPECT_EQ(countPictures(screen()->getLevelClearedLayer(), "large_star.png"), c.stars);
    // Read after the win, since the winning shot adds points of its own.
    const uint32_t raw = game()->getScore();
    ASSERT_GT(raw, 0u);
    // The cast drops the fraction: a raw score of 333 with factor 1.6 gives 532.8 and so a total
    // of 532.
    const auto total = static_cast<uint32_t>(raw * c.factor);
    // The label counts up over time. It holds the full total here because winTheLevel has let five
    // seconds pass.
    EXPECT_EQ(levelScreen()->getTotalScoreLabel()->getString(), std::to_string(total));
    // A first win is a new best.
    EXPECT_TRUE(screen()->isNewHighScore());
    EXPECT_TRUE(screen()
                    ->getLevelClearedLayer()
                    ->getChildByTag(NumberedLevelScene::BADGE_TAG)
                    ->isVisible());

    EXPECT_TRUE(isUnlocked(c.mode, 6));
    int stars = -1;
    uint32_t score = 0;
    storedRecord(c.mode, 5, stars, score);
    EXPECT_EQ(stars, c.stars);
    EXPECT_EQ(score, total);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, WinWithStarsTest,
    ::testing::Values(StarCase{MODE_CLASSICAL, 0, 1.0}, StarCase{MODE_CLASSICAL, 2, 1.6},
                      StarCase{MODE_CLASSICAL, 3, 2.0}, StarCase{MODE_PUZZLE, 0, 1.0},
                      StarCase{MODE_PUZZLE, 3, 2.0}),
    [](const ::testing::TestParamInfo<StarCase>& info) {
        // Test names within a suite must be unique; mode and stars together tell these cases
        // apart.
        return modeName(info.param.mode) + std::to_string(info.param.stars) + "Stars";
    });

class StarFlightTest : public NumberedLevelFlowTest,
                       public ::testing::WithParamInterface<GameModes> {};

TEST_P(StarFlightTest, AFourthStarHasNoSlotAndIsNotCounted) {
    start(GetParam(), 2);
    // Must stay above MAX_STARS, or the case would no longer offer a star too many.
    collectStars(4);
    EXPECT_EQ(game()->getStarCount(), GameLayer::MAX_STARS);
    // Gives the stars 72 frames to reach their slots before positions are compared.
    seconds(1.2f);
    const reef::SpriteFrame* star =
        reef::SpriteFrameCache::getInstance().findSpriteFrame("star.png");
    // Slot tags start one above STAR_SLOT_TAG, so the count runs from 1 up to and including
    // MAX_STARS.
    for (int slot = 1; slot <= GameLayer::MAX_STARS; ++slot) {
        const reef::Vec2 at = game()->getChildByTag(GameLayer::STAR_SLOT_TAG + slot)->getPosition();
        int landed = 0;
        for (reef::Node* child : game()->getChildren()) {
            const auto* sprite = dynamic_cast<reef::Sprite*>(child);
            // Positions are compared without tolerance: a flight must end exactly on its slot, and
            // two stars on the same slot would give 2.
            landed +=
                sprite && sprite->isFrameDisplayed(star) && sprite->getPosition() == at ? 1 : 0;
        }
        EXPECT_EQ(landed, 1) << "slot " << slot;
    }
    // The slots alone would not reveal a surplus star lying elsewhere; the total over the layer
    // does.
    EXPECT_EQ(countPictures(game(), "star.png"), GameLayer::MAX_STARS);
}

TEST_P(StarFlightTest, ABetterOldRecordKeepsItsScoreAndShowsNoBadge) {
    // The old record has one star and a score far above what this win brings. It is saved before
    // the start so that the win meets it.
    AchivementManager::sharedAchivementManager()->save(GetParam(), 3, Record::make(1, 999999));
    start(GetParam(), 3);
    collectStars(2);
    winTheLevel();
    EXPECT_FALSE(screen()->isNewHighScore());
    EXPECT_FALSE(screen()
                     ->getLevelClearedLayer()
                     ->getChildByTag(NumberedLevelScene::BADGE_TAG)
                     ->isVisible());
    int stars = -1;
    uint32_t score = 0;
    storedRecord(GetParam(), 3, stars, score);
    // Stars and score are kept apart: the stars rise from 1 to 2 while the higher old score stays,
    // so the stored pair comes from two different games.
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(score, 999999u);
}

TEST_P(StarFlightTest, LeavingAddsTheStatisticsOnce) {
    start(GetParam(), 1);
    // Two shots are fired before the replay and one after it. The counter is therefore expected at
    // 2 above this value after the first leaving and at 3 above it after the second.
    const int before = GameConfig::getShootBubbleCount();
    tap(straightUp());
    untilResolved();
    seconds(0.2f);
    tap(straightUp());
    untilResolved();
    tap(pauseButton());
    seconds(0.3f);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "replay_normal.png"));
    seconds(1.0f);
    // The replayed level is a screen of its own; leaving it adds its own shots only.
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(GameConfig::getShootBubbleCount(), before + 2);
    tap(straightUp());
    untilResolved();
    tap(pauseButton());
    seconds(0.3f);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "home_normal.png"));
    seconds(1.0f);
    // The home item leads out of the game screens, so the lookup finds none in the running scene.
    EXPECT_EQ(screen(), nullptr);
    reef::UserDefault::destroyInstance();
    // Had the replayed level taken over the two earlier shots, the counter would stand at 5 above
    // the start.
    EXPECT_EQ(GameConfig::getShootBubbleCount(), before + 3);
}

TEST_P(StarFlightTest, SelectLevelLeadsToTheSeasonsOfThisMode) {
    // Sets the opposite mode on purpose. The check at the end can then pass only if the flow
    // itself has stored the mode being played.
    GameConfig::setCurrentGameMode(GetParam() == MODE_PUZZLE ? MODE_CLASSICAL : MODE_PUZZLE);
    start(GetParam(), 2);
    winTheLevel();
    ASSERT_TRUE(pressItem(screen()->getLevelClearedLayer(), "select_level_normal.png"));
    seconds(1.5f);
    EXPECT_EQ(GameConfig::getCurrentGameMode(), GetParam());
    EXPECT_NE(shown<WorldSelectScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, StarFlightTest, ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE),
                         [](const ::testing::TestParamInfo<GameModes>& info) {
                             return modeName(info.param);
                         });

// Tells for one classical level whether the cleared overlay has an item for the next level and
// whether the win brings an interstitial.
struct WinCase {
    int level;
    bool nextLevelItem;
    bool interstitial;
};

class WinLevelTest : public NumberedLevelFlowTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinLevelTest, TheClearedOverlayAndTheInterstitialDependOnTheLevel) {
    const WinCase c = GetParam();
    start(MODE_CLASSICAL, c.level);
    // The overlay already has its items before the level is won, so the item can be checked right
    // after the start.
    EXPECT_EQ(hasItem(screen()->getLevelClearedLayer(), NEXT_LEVEL), c.nextLevelItem);
    EXPECT_EQ(levelScreen()->isNextLevelOffered(), c.nextLevelItem);
    winTheLevel();
    EXPECT_EQ(interstitials(), c.interstitial ? 1 : 0);
    // Winning unlocks the next level but leaves the current one as it is; moving on takes a press
    // of the item.
    EXPECT_EQ(GameConfig::getClassicalCurrentLevel(), c.level);
    if (c.nextLevelItem) {
        EXPECT_TRUE(GameConfig::isUnlockClassicalLevel(c.level + 1));
        ASSERT_TRUE(pressItem(screen()->getLevelClearedLayer(), NEXT_LEVEL));
        seconds(1.5f);
        ASSERT_NE(screen(), nullptr);
        EXPECT_EQ(screen()->getLevel(), c.level + 1);
    }
}

// The random source gives the same draw each time, so the level decides the outcome: 10 and 31
// show no interstitial, 99 shows one and still has a next level, 100 and 400 show one and offer
// none.
INSTANTIATE_TEST_SUITE_P(Levels, WinLevelTest,
                         ::testing::Values(WinCase{10, true, false}, WinCase{31, true, false},
                                           WinCase{99, true, true}, WinCase{100, false, true},
                                           WinCase{400, false, true}),
                         [](const ::testing::TestParamInfo<WinCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

struct SeasonCase {
    int stars;
    int season;
};

class SeasonUnlockTest : public NumberedLevelFlowTest,
                         public ::testing::WithParamInterface<SeasonCase> {};

// The bar lies at 150 stars. Two stars on level 50 make 147 + 2 = 149 and the season stays 1;
// three make exactly 150 and open season 2.
TEST_P(SeasonUnlockTest, TheNextSeasonOpensWhenTheStarsReachItsBar) {
    // 49 levels of the first season won with three stars each: 147 stars.
    for (int level = 1; level <= 49; ++level) {
        AchivementManager::sharedAchivementManager()->save(MODE_CLASSICAL, level,
                                                           Record::make(3, 1000));
    }
    start(MODE_CLASSICAL, 50);
    collectStars(GetParam().stars);
    winTheLevel();
    reef::UserDefault::destroyInstance();
    EXPECT_EQ(GameConfig::getClassicalMaxSeason(), GetParam().season);
    // Exactly one line is expected, so announcing the season twice for one win would fail here.
    EXPECT_EQ(logCount("Current Max Season : " + std::to_string(GetParam().season)), 1);
}

INSTANTIATE_TEST_SUITE_P(Stars, SeasonUnlockTest,
                         ::testing::Values(SeasonCase{2, 1}, SeasonCase{3, 2}),
                         [](const ::testing::TestParamInfo<SeasonCase>& info) {
                             return "Total" + std::to_string(147 + info.param.stars);
                         });

// The first flag opens level 8 beforehand; the second makes the host report a watched rewarded ad.
// Either one should be enough to show the item for the next level.
struct LoseCase {
    GameModes mode;
    bool nextUnlocked;
    bool reward;
};

class LoseLevelTest : public NumberedLevelFlowTest,
                      public ::testing::WithParamInterface<LoseCase> {};

TEST_P(LoseLevelTest, TheBoardFreezesAndTheNextLevelNeedsAnUnlockOrTheReward) {
    const LoseCase c = GetParam();
    if (c.nextUnlocked) {
        // Start stores level 7 afterwards and makes it the current one. The case depends on level
        // 8 staying unlocked through that second call.
        storeCurrentLevel(c.mode, 8);
    }
    host.setWatchesRewardedAds(c.reward);
    start(c.mode, 7);
    loseTheLevel();

    EXPECT_EQ(screen()->getState(), GameScene::STATE_FAILED);
    // The rewarded ad is asked for once in each case, also when the next level is already
    // unlocked.
    EXPECT_EQ(host.countCalls("showRewardAD"), 1);
    EXPECT_TRUE(screen()->getMaskLayer()->isVisible());
    EXPECT_TRUE(screen()->getLevelFailedLayer()->isVisible());
    int frozen = 0;
    for (const reef::RefPtr<Bubble>& bubble : grid()->getAllBubbles()) {
        // The frozen picture is a child of the bubble's own sprite, so the sum equals the number
        // of bubbles when each carries one.
        frozen += countPictures(bubble->getSprite(), "frozen.png");
    }
    EXPECT_EQ(frozen, static_cast<int>(grid()->getAllBubbles().size()));
    // Without this an empty board would pass the comparison above with 0 equal to 0.
    EXPECT_GT(frozen, 0);
    EXPECT_EQ(isItemShown(screen()->getLevelFailedLayer(), NEXT_LEVEL), c.nextUnlocked || c.reward);
    // The reward is used up by this overlay.
    EXPECT_FALSE(host.isRewardEarned());
    int stars = -1;
    uint32_t score = 1;
    storedRecord(c.mode, 7, stars, score);
    // A lost level leaves no record behind: both values read back as zero.
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(score, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoseLevelTest,
    ::testing::Values(LoseCase{MODE_CLASSICAL, false, false}, LoseCase{MODE_CLASSICAL, true, false},
                      LoseCase{MODE_CLASSICAL, false, true}, LoseCase{MODE_PUZZLE, false, false},
                      LoseCase{MODE_PUZZLE, false, true}),
    [](const ::testing::TestParamInfo<LoseCase>& info) {
        return modeName(info.param.mode) + (info.param.nextUnlocked ? "NextUnlocked" : "") +
               (info.param.reward ? "Rewarded" : "") +
               (!info.param.nextUnlocked && !info.param.reward ? "Locked" : "");
    });

TEST_F(NumberedLevelFlowTest, APuzzleLossCountsUpWhatTheLevelWouldHaveGiven) {
    start(MODE_PUZZLE, 4);
    collectStars(2);
    game()->addScore(500);
    loseTheLevel();
    // The label with the failed score belongs to the puzzle screen alone, hence the cast.
    auto* puzzle = dynamic_cast<PuzzleScene*>(screen());
    ASSERT_NE(puzzle, nullptr);
    // The score is read after the loss instead of being taken as 500, so points the level gave
    // besides those do not upset the check.
    EXPECT_EQ(puzzle->getFailedScoreLabel()->getString(),
              std::to_string(GameStatistics::countTotalScore(2, game()->getScore())));
}

TEST_F(NumberedLevelFlowTest, TheClassicalPauseFreezesTheFlightAndTheScroll) {
    start(MODE_CLASSICAL, 1);
    // A counted reference keeps the bubble at hand after it has left the gun, when
    // getCurrentBubble may return another one.
    reef::RefPtr<Bubble> shot = game()->getCurrentBubble();
    tap(straightUp());
    frames(3);
    ASSERT_EQ(board()->getFlyingCount(), 1u);
    tap(pauseButton());
    // The tap has already run one frame, so offset and position are taken with the pause in force
    // and must not change during the following second.
    const float offset = board()->getBoardOffset();
    const reef::Vec2 at = shot->getSprite()->getPosition();
    seconds(1.0f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    EXPECT_EQ(board()->getFlyingCount(), 1u);
    EXPECT_EQ(shot->getSprite()->getPosition(), at);
    EXPECT_FLOAT_EQ(board()->getBoardOffset(), offset);
    // Touches are refused while the overlay is up.
    tap(game()->getShooterBottom()->getPosition());
    // A tap on this spot normally swaps the two queued bubbles, which makes it a good probe for
    // refused touches.
    EXPECT_FALSE(game()->isSwitching());

    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "play_normal.png"));
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
    untilResolved();
    // Scrolling has to go on after the pause, not only the flight.
    EXPECT_GT(board()->getBoardOffset(), offset);
    seconds(0.3f);
    EXPECT_FALSE(screen()->getPauseLayer()->isVisible());
}

// Unlike the classical pause, the puzzle one does not hold the flight: the shot settles within the
// three seconds while the screen stays paused.
TEST_F(NumberedLevelFlowTest, ThePuzzlePauseLetsTheShotLand) {
    start(MODE_PUZZLE, 1);
    tap(straightUp());
    frames(2);
    tap(pauseButton());
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    seconds(3.0f);
    EXPECT_FALSE(board()->isShooting());
    EXPECT_EQ(board()->getFlyingCount(), 0u);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
}

TEST_F(NumberedLevelFlowTest, ALevelClearedBehindThePauseOverlayEndsOnceAndStaysEnded) {
    start(MODE_CLASSICAL, 6);
    leaveOneRowForTheShot();
    tap(straightUp());
    untilResolved();
    ASSERT_TRUE(game()->isLevelCleared());
    // The level is already cleared but its result is not yet shown, so the pause gets in between.
    // The state must then go from paused to cleared without another touch.
    tap(pauseButton());
    ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    seconds(1.0f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_CLEARED);
    EXPECT_TRUE(screen()->getLevelClearedLayer()->isVisible());

    // The play item of the pause overlay underneath must not bring the game back.
    screen()->menuPlayCallback(nullptr);
    seconds(2.0f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_CLEARED);
    EXPECT_TRUE(screen()->getMaskLayer()->isVisible());
    // One interstitial and one season line show that the end of the level ran a single time
    // despite the pause and the play callback.
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(logCount("Current Max Season : 1"), 1);
}

TEST_F(NumberedLevelFlowTest, ThePuzzlePauseTitleNamesSeasonAndLevelInTheLog) {
    start(MODE_PUZZLE, 103);
    const std::string title = std::string(TextFactory::sharedInstance()->get("level_label")) + " " +
                              std::to_string(Season::getSeasonId(103)) + "-" +
                              std::to_string(103 - Season::getBaseNumber(Season::getSeasonId(103)));
    // The expected title is put together with the same season helpers, so this line alone would
    // not notice an error in them.
    EXPECT_EQ(logCount("[PuzzleScene] level label:" + title), 1);
    // Checks the numbers against a literal: 103 is in season 2, whose base is 100, which leaves 3.
    // The four characters include the space before them.
    EXPECT_EQ(title.substr(title.size() - 4), " 2-3");
}
