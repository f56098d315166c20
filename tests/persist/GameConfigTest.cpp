/*
 * Checks how Config and GameConfig store settings and progress: defaults, unlocking of levels,
 * clamping of stored numbers, records that only rise, lifetime statistics, and which operations
 * write the settings file. Tests set values through the setters or write raw keys, then read them
 * through the getters, often after restart() so that the answer comes from the file. Flushing is
 * observed with a probe: writeProbe leaves a value waiting, and probeOnDisk tells whether an
 * operation in between has brought it to the file. Levels are numbered through all seasons, 100 to
 * a season, while the stored season maximum counts from 1 to 100 within its season.
 */
#include <functional>
#include <ostream>

#include "game/board/StatisticsData.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "tests/persist/PersistTestBase.h"

namespace {

class GameConfigTest : public PersistTestBase {};

TEST_F(GameConfigTest, AnEmptyStoreAnswersTheDefaults) {
    // The two modes are separate settings with different defaults: puzzle for the game mode,
    // classical for the current one.
    EXPECT_EQ(GameConfig::getGameMode(), MODE_PUZZLE);
    EXPECT_EQ(GameConfig::getCurrentGameMode(), MODE_CLASSICAL);
    EXPECT_EQ(GameConfig::getCurrentSeason(), 1);
    EXPECT_EQ(GameConfig::getClassicalCurrentLevel(), 1);
    EXPECT_EQ(Config::getCurrentLevel(), 1);
    EXPECT_EQ(Config::getMaxLevel(), 1);
    // Seasons that are not open yet also answer 1, so opening a season is enough to make its first
    // level playable.
    for (int season = 1; season <= 4; ++season) {
        EXPECT_EQ(GameConfig::getClassicalSeasonMaxLevel(season), 1);
        EXPECT_EQ(GameConfig::getPuzzleSeasonMaxLevel(season), 1);
    }
    EXPECT_EQ(GameConfig::getClassicalMaxSeason(), 1);
    EXPECT_EQ(GameConfig::getPuzzleMaxSeason(), 1);
    EXPECT_EQ(GameConfig::getClassicalAchivement(), "");
    EXPECT_EQ(GameConfig::getPuzzleAchivement(), "");
    EXPECT_EQ(GameConfig::getArcadeSession(), "");
    EXPECT_EQ(GameConfig::getArcadeBestScore(), 0u);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 1);
    EXPECT_EQ(GameConfig::getBestCombCount(), 0);
    EXPECT_EQ(GameConfig::getShootBubbleCount(), 0);
    EXPECT_EQ(GameConfig::getClearBubbleCount(), 0);
    EXPECT_EQ(GameConfig::getPlayGameTime(), 0);
    EXPECT_EQ(GameConfig::getStartTime(), 0u);
    EXPECT_TRUE(Config::isSoundOn());
    EXPECT_TRUE(Config::isMusicOn());
}

struct UnlockCase {
    const char* name;
    // Highest open season; 0 leaves both season keys unwritten, so the default of 1 applies.
    int maxSeason;
    int seasonMaxLevel;  // stored for the season of level, 0 = not stored
    // Counted through all seasons, so 101 is the first level of season 2.
    int level;
    bool unlocked;
};

void PrintTo(const UnlockCase& c, std::ostream* out) {
    *out << c.name;
}

class GameConfigUnlockTest : public GameConfigTest,
                             public ::testing::WithParamInterface<UnlockCase> {};

// A level is open when its season is at most the highest open one and its place in that season is
// at most the season's stored maximum. The same numbers go into the classical and the puzzle keys,
// so both modes must follow the same rule.
TEST_P(GameConfigUnlockTest, FollowsTheSeasonAndItsHighestLevel) {
    const UnlockCase& c = GetParam();
    // Subtracting 1 first keeps level 100 in season 1: 99 / 100 + 1 = 1, while 101 gives 100 / 100
    // + 1 = 2.
    const int season = (c.level - 1) / 100 + 1;
    if (c.maxSeason > 0) {
        // Written as raw keys, so the case does not depend on the GameConfig setters, which have
        // rules of their own.
        Config::setIntegerForKey("max_classical_season", c.maxSeason);
        Config::setIntegerForKey("max_puzzle_season", c.maxSeason);
    }
    if (c.seasonMaxLevel > 0) {
        Config::setIntegerForKey(GameConfig::classicalSeasonKey(season), c.seasonMaxLevel);
        Config::setIntegerForKey(GameConfig::puzzleSeasonKey(season), c.seasonMaxLevel);
    }
    EXPECT_EQ(GameConfig::isUnlockClassicalLevel(c.level), c.unlocked);
    EXPECT_EQ(GameConfig::isUnlockPuzzleLevel(c.level), c.unlocked);
}

// Level 250 is place 50 of season 3. With a season maximum of 50 it is locked while only season 2
// is open and unlocked once season 3 is; level 251 is place 51 and stays locked.
INSTANTIATE_TEST_SUITE_P(Cases, GameConfigUnlockTest,
                         ::testing::Values(UnlockCase{"EmptyFirstLevel", 0, 0, 1, true},
                                           UnlockCase{"EmptySecondLevel", 0, 0, 2, false},
                                           UnlockCase{"EmptyNextSeason", 0, 0, 101, false},
                                           UnlockCase{"EmptyLastSeason", 0, 0, 301, false},
                                           UnlockCase{"UpToFive", 1, 5, 5, true},
                                           UnlockCase{"PastFive", 1, 5, 6, false},
                                           UnlockCase{"LastOfSeason", 1, 100, 100, true},
                                           UnlockCase{"SeasonTwoOpenedByStars", 2, 0, 101, true},
                                           UnlockCase{"SeasonTwoSecondLevel", 2, 0, 102, false},
                                           UnlockCase{"SeasonThreeLocked", 2, 50, 250, false},
                                           UnlockCase{"SeasonThreeOpen", 3, 50, 250, true},
                                           UnlockCase{"SeasonThreePastMax", 3, 50, 251, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged unlock keys never lock a mode: the first season, and the first level of every open
// season, stay playable whatever number a key holds.
TEST_F(GameConfigTest, DamagedUnlockKeysNeverLockTheFirstSeasonOrAFirstLevel) {
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int; the
    // literal would take a wider type and the list could no longer be deduced. Each round first
    // overwrites all the keys, so what the round before raised does not carry over.
    for (const int damaged : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(damaged);
        Config::setIntegerForKey("max_classical_season", damaged);
        Config::setIntegerForKey("max_puzzle_season", damaged);
        for (int season = 1; season <= 4; ++season) {
            Config::setIntegerForKey(GameConfig::classicalSeasonKey(season), damaged);
            Config::setIntegerForKey(GameConfig::puzzleSeasonKey(season), damaged);
        }
        EXPECT_EQ(GameConfig::getClassicalMaxSeason(), 1);
        EXPECT_EQ(GameConfig::getPuzzleMaxSeason(), 1);
        EXPECT_TRUE(GameConfig::isUnlockClassicalLevel(1));
        EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(1));
        EXPECT_FALSE(GameConfig::isUnlockPuzzleLevel(2));
        EXPECT_FALSE(GameConfig::isUnlockClassicalLevel(101));

        // Opens every classical season while the season maximums are still damaged, so only the
        // reading of those maximums decides the checks below.
        Config::setIntegerForKey("max_classical_season", 4);
        for (int season = 1; season <= 4; ++season) {
            // Gives 1, 101, 201 and 301.
            const int first = (season - 1) * 100 + 1;
            EXPECT_EQ(GameConfig::getClassicalSeasonMaxLevel(season), 1);
            EXPECT_TRUE(GameConfig::isUnlockClassicalLevel(first)) << first;
            EXPECT_FALSE(GameConfig::isUnlockClassicalLevel(first + 1)) << first + 1;
        }
        // Winning a level raises the damaged key as it would raise the first level's.
        GameConfig::setPuzzleSeasonMaxLevel(2);
        EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(2));
    }
}

// Whatever a settings file holds, every number is read within what play could have made, so
// nothing computed from it can overflow.
struct StoredNumber {
    const char* key;
    // Kept as text so that a failure message shows the number as written; the loop turns it into
    // an int with std::stoi.
    const char* stored;
    // Getters that take a season or return an enum are wrapped in a lambda to fit this signature.
    std::function<int()> read;
    int expected;
};

TEST_F(GameConfigTest, EveryStoredNumberIsReadWithinItsRange) {
    // The limits are 400 for a level counted through all four seasons, 100 for a level within a
    // season, 4 for a season and 20 for an arcade level. Counts and play time have a floor of 0,
    // and the last row shows that the largest int is still read unchanged.
    const StoredNumber cases[] = {
        {"classical_current_level", "2147483647", GameConfig::getClassicalCurrentLevel, 400},
        {"classical_current_level", "-5", GameConfig::getClassicalCurrentLevel, 1},
        {"current_level_id", "2147483647", Config::getCurrentLevel, 400},
        {"current_level_id", "0", Config::getCurrentLevel, 1},
        {"max_level_id", "-2147483648", Config::getMaxLevel, 1},
        {"current_season", "99", GameConfig::getCurrentSeason, 4},
        {"current_season", "0", GameConfig::getCurrentSeason, 1},
        {"max_classical_season", "2147483647", GameConfig::getClassicalMaxSeason, 4},
        {"max_puzzle_season", "5", GameConfig::getPuzzleMaxSeason, 4},
        {"max_puzzle_level_2", "5000", [] { return GameConfig::getPuzzleSeasonMaxLevel(2); }, 100},
        {"max_classical_level_3", "101", [] { return GameConfig::getClassicalSeasonMaxLevel(3); },
         100},
        {"game_mode", "7", [] { return static_cast<int>(GameConfig::getGameMode()); }, MODE_ARCADE},
        {"current_game_mode", "-3",
         [] { return static_cast<int>(GameConfig::getCurrentGameMode()); }, MODE_CLASSICAL},
        {"arcade_best_level", "999", GameConfig::getArcadeBestLevel, 20},
        {"arcade_best_level", "-1", GameConfig::getArcadeBestLevel, 1},
        {"shoot_bubble_count", "-5", GameConfig::getShootBubbleCount, 0},
        {"clear_bubble_count", "-2147483648", GameConfig::getClearBubbleCount, 0},
        {"best_comb_count", "-1", GameConfig::getBestCombCount, 0},
        {"play_game_time", "-60", GameConfig::getPlayGameTime, 0},
        {"shoot_bubble_count", "2147483647", GameConfig::getShootBubbleCount, 2147483647},
    };
    for (const StoredNumber& c : cases) {
        // Goes straight to UserDefault, past Config, so that an out of range number really reaches
        // the file.
        reef::UserDefault::getInstance().setIntegerForKey(c.key, std::stoi(c.stored));
        ASSERT_TRUE(Config::flush());
        // Without the restart the getter could answer from memory, and the path through the file
        // would not be tested.
        restart();
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
    }
}

TEST_F(GameConfigTest, TheSeasonMaximumOnlyRisesAndAlwaysFlushes) {
    // The setter takes a level counted through all seasons: 205 belongs to season 3 and is stored
    // there as 5.
    GameConfig::setClassicalSeasonMaxLevel(205);
    EXPECT_EQ(Config::getIntegerForKey("max_classical_level_3", 0), 5);

    writeProbe();
    // 203 is place 3, below the stored 5, so the maximum stays, yet the call must still flush.
    GameConfig::setClassicalSeasonMaxLevel(203);
    EXPECT_TRUE(probeOnDisk());
    EXPECT_EQ(Config::getIntegerForKey("max_classical_level_3", 0), 5);
    EXPECT_EQ(GameConfig::getClassicalSeasonMaxLevel(3), 5);
    EXPECT_EQ(GameConfig::getClassicalSeasonMaxLevel(2), 1);

    // Level 100 is the last of season 1, so it lands in the first key as 100, and the lower 42
    // that follows does not replace it.
    GameConfig::setPuzzleSeasonMaxLevel(100);
    GameConfig::setPuzzleSeasonMaxLevel(42);
    EXPECT_EQ(Config::getIntegerForKey("max_puzzle_level_1", 0), 100);
    EXPECT_EQ(GameConfig::getClassicalSeasonMaxLevel(1), 1);
}

// Unlike the season's level maximum, this setter flushes only when it raises the value. A lower
// and an equal season both leave the probe off the disk.
TEST_F(GameConfigTest, TheMaximumSeasonOnlyRisesAndFlushesOnlyWhenItWrites) {
    GameConfig::setPuzzleMaxSeason(3);
    writeProbe();
    GameConfig::setPuzzleMaxSeason(1);
    GameConfig::setPuzzleMaxSeason(3);
    EXPECT_FALSE(probeOnDisk());
    EXPECT_EQ(GameConfig::getPuzzleMaxSeason(), 3);

    // A new probe is needed, since the one above was there to show that nothing was flushed.
    writeProbe();
    GameConfig::setClassicalMaxSeason(2);
    EXPECT_TRUE(probeOnDisk());
    EXPECT_EQ(GameConfig::getClassicalMaxSeason(), 2);
    EXPECT_EQ(GameConfig::getPuzzleMaxSeason(), 3);
}

TEST_F(GameConfigTest, OpeningASeasonUnlocksItsFirstLevelWithoutWritingItsMaximum) {
    EXPECT_FALSE(GameConfig::isUnlockPuzzleLevel(101));
    GameConfig::setPuzzleMaxSeason(2);
    EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(101));
    // The level opens through the default maximum of 1; opening a season does not create the key.
    EXPECT_FALSE(reef::UserDefault::getInstance().hasKey("max_puzzle_level_2"));
    EXPECT_FALSE(GameConfig::isUnlockClassicalLevel(101));
}

struct BestCase {
    const char* name;
    // Scores use the full unsigned 32-bit range, so they can lie above the largest int.
    uint32_t storedScore;
    int storedLevel;
    uint32_t score;
    int level;
    uint32_t bestScore;
    int bestLevel;
};

void PrintTo(const BestCase& c, std::ostream* out) {
    *out << c.name;
}

class GameConfigArcadeBestTest : public GameConfigTest,
                                 public ::testing::WithParamInterface<BestCase> {};

// The first call fills an empty store and the second one competes with it. Score and level are
// compared separately, so the two bests may come from different games. The probe is written
// between the calls, so it shows that the second one flushes even when it improves nothing, as in
// the Equal case.
TEST_P(GameConfigArcadeBestTest, ScoreAndLevelAreBestsOfTheirOwn) {
    const BestCase& c = GetParam();
    GameConfig::setArcadeBestScore(c.storedScore, c.storedLevel);
    writeProbe();
    GameConfig::setArcadeBestScore(c.score, c.level);
    EXPECT_TRUE(probeOnDisk());
    EXPECT_EQ(GameConfig::getArcadeBestScore(), c.bestScore);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), c.bestLevel);
}

// A score of 500 at level 7 after 800 at level 4 gives 800 and 7. The large scores guard against
// signed handling: 2147483648 would turn negative as a 32-bit int and lose to 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameConfigArcadeBestTest,
    ::testing::Values(BestCase{"LowerScoreHigherLevel", 800, 4, 500, 7, 800, 7},
                      BestCase{"HigherScoreLowerLevel", 800, 4, 900, 2, 900, 4},
                      BestCase{"BothHigher", 800, 4, 1000, 5, 1000, 5},
                      BestCase{"Equal", 800, 4, 800, 4, 800, 4},
                      BestCase{"AboveSignedRange", 2147483647u, 1, 2147483648u, 1, 2147483648u, 1},
                      BestCase{"StoredAboveSignedRange", 4000000000u, 3, 5, 3, 4000000000u, 3},
                      BestCase{"LargestScore", 0, 1, 4294967295u, 20, 4294967295u, 20}),
    [](const auto& info) { return std::string(info.param.name); });

// The play time is not set here but comes from the object itself, so a test that needs it must
// read it from there.
StatisticsData* statistics(int bestComb, int shots, int cleared) {
    StatisticsData* data = StatisticsData::make();
    data->setBestCombCount(bestComb);
    data->setShootBubbleCount(shots);
    data->setClearBubbleCount(cleared);
    return data;
}

TEST_F(GameConfigTest, StatisticsAddUpOverGamesAndKeepTheBestCombo) {
    StatisticsData* first = statistics(6, 40, 90);
    // Read before the data is handed over, because the value is not fixed by the test and is
    // needed for the log line and the total.
    const uint32_t firstTime = first->getPlayTime();
    GameConfig::setStatisticsData(first);
    EXPECT_TRUE(logged("Time is " + std::to_string(firstTime)));

    StatisticsData* second = statistics(3, 10, 25);
    const uint32_t secondTime = second->getPlayTime();
    GameConfig::setStatisticsData(second);
    // The totals are read back from the file: 40 + 10 = 50 shots, 90 + 25 = 115 cleared bubbles,
    // and the combo stays at 6 because 3 is lower.
    restart();
    EXPECT_EQ(GameConfig::getBestCombCount(), 6);
    EXPECT_EQ(GameConfig::getShootBubbleCount(), 50);
    EXPECT_EQ(GameConfig::getClearBubbleCount(), 115);
    EXPECT_EQ(static_cast<uint32_t>(GameConfig::getPlayGameTime()), firstTime + secondTime);

    GameConfig::setStatisticsData(statistics(9, 0, 0));
    EXPECT_EQ(GameConfig::getBestCombCount(), 9);
    // A null pointer is ignored and leaves the totals as they are.
    GameConfig::setStatisticsData(nullptr);
    EXPECT_EQ(GameConfig::getShootBubbleCount(), 50);
}

// 2147483600 + 100 is 53 above the largest int, so the sum must stop at 2147483647. The cleared
// count is added on its own and still goes from 0 to 1.
TEST_F(GameConfigTest, LifetimeCountsStopAtTheLargestNumberInsteadOfTurningNegative) {
    Config::setIntegerForKey("shoot_bubble_count", 2147483600);
    GameConfig::setStatisticsData(statistics(0, 100, 1));
    EXPECT_EQ(GameConfig::getShootBubbleCount(), 2147483647);
    EXPECT_EQ(GameConfig::getClearBubbleCount(), 1);
}

// Each setter must have reached the file when it returns.
struct SetterCase {
    const char* name;
    std::function<void()> set;
    // Reads the value back without a restart; that the file was written is shown by the probe.
    std::function<bool()> check;
};

void PrintTo(const SetterCase& c, std::ostream* out) {
    *out << c.name;
}

class GameConfigFlushTest : public GameConfigTest,
                            public ::testing::WithParamInterface<SetterCase> {};

// The probe is written first, so its arrival on disk can only come from a flush during the setter.
TEST_P(GameConfigFlushTest, TheSetterFlushesItsValue) {
    writeProbe();
    GetParam().set();
    EXPECT_TRUE(probeOnDisk());
    EXPECT_TRUE(GetParam().check());
}

// Each case sets a value that differs from the default, or its check would pass without the setter
// doing anything. The start time of 3000000000 lies above the signed range, and the texts end in a
// line break that must come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Setters, GameConfigFlushTest,
    ::testing::Values(
        SetterCase{"GameMode", [] { GameConfig::setGameMode(MODE_ARCADE); },
                   [] { return GameConfig::getGameMode() == MODE_ARCADE; }},
        SetterCase{"CurrentGameMode", [] { GameConfig::setCurrentGameMode(MODE_PUZZLE); },
                   [] { return GameConfig::getCurrentGameMode() == MODE_PUZZLE; }},
        SetterCase{"CurrentSeason", [] { GameConfig::setCurrentSeason(3); },
                   [] { return GameConfig::getCurrentSeason() == 3; }},
        SetterCase{"ClassicalCurrentLevel", [] { GameConfig::setClassicalCurrentLevel(77); },
                   [] { return GameConfig::getClassicalCurrentLevel() == 77; }},
        SetterCase{"CurrentLevel", [] { Config::setCurrentLevel(12); },
                   [] { return Config::getCurrentLevel() == 12; }},
        SetterCase{"MaxLevel", [] { Config::setMaxLevel(9); },
                   [] { return Config::getMaxLevel() == 9; }},
        SetterCase{"StartTime", [] { GameConfig::setStartTime(3000000000u); },
                   [] { return GameConfig::getStartTime() == 3000000000u; }},
        SetterCase{"ClassicalAchivement", [] { GameConfig::setClassicalAchivement("[]\n"); },
                   [] { return GameConfig::getClassicalAchivement() == "[]\n"; }},
        SetterCase{"PuzzleAchivement", [] { GameConfig::setPuzzleAchivement("[1]\n"); },
                   [] { return GameConfig::getPuzzleAchivement() == "[1]\n"; }},
        SetterCase{"ArcadeSession", [] { GameConfig::setArcadeSession("{}\n"); },
                   [] { return GameConfig::getArcadeSession() == "{}\n"; }},
        SetterCase{"Sound", [] { Config::setSound(false); }, [] { return !Config::isSoundOn(); }},
        SetterCase{"ToggleSound", [] { Config::toggleSound(); },
                   [] { return !Config::isSoundOn(); }},
        SetterCase{"Music", [] { Config::setMusic(false); }, [] { return !Config::isMusicOn(); }},
        SetterCase{"ToggleMusic", [] { Config::toggleMusic(); },
                   [] { return !Config::isMusicOn(); }},
        SetterCase{"Statistics", [] { GameConfig::setStatisticsData(statistics(2, 3, 4)); },
                   [] { return GameConfig::getClearBubbleCount() == 4; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The typed key functions change only the values in memory. After a restart the 5 is gone, which
// the default of -1 makes visible, while the 6 survives because flush was called. A caller that
// needs its value kept must flush.
TEST_F(GameConfigTest, TheGenericOperationsLeaveFlushingToTheCaller) {
    Config::setBoolForKey("b", true);
    Config::setIntegerForKey("i", 5);
    Config::setFloatForKey("f", 1.5f);
    Config::setDoubleForKey("d", 2.5);
    Config::setStringForKey("s", "text");
    EXPECT_TRUE(Config::getBoolForKey("b", false));
    EXPECT_EQ(Config::getIntegerForKey("i", 0), 5);
    EXPECT_FLOAT_EQ(Config::getFloatForKey("f", 0), 1.5f);
    EXPECT_DOUBLE_EQ(Config::getDoubleForKey("d", 0), 2.5);
    EXPECT_EQ(Config::getStringForKey("s", ""), "text");
    restart();
    EXPECT_EQ(Config::getIntegerForKey("i", -1), -1);

    Config::setIntegerForKey("i", 6);
    EXPECT_TRUE(Config::flush());
    restart();
    EXPECT_EQ(Config::getIntegerForKey("i", -1), 6);
}

TEST_F(GameConfigTest, TogglingTheSoundTwiceTurnsItBackOn) {
    Config::toggleSound();
    EXPECT_FALSE(Config::isSoundOn());
    Config::toggleSound();
    // No flush is called here, because toggleSound does it; the restart shows that the second
    // toggle has reached the file.
    restart();
    EXPECT_TRUE(Config::isSoundOn());
}

// isFirstInstall writes the log line itself, so it has to be called before logged() is asked. The
// answer turns false once a game with 17 shots has been counted.
TEST_F(GameConfigTest, FirstInstallLogsTheShotCount) {
    EXPECT_TRUE(GameConfig::isFirstInstall());
    EXPECT_TRUE(logged("count:0"));
    GameConfig::setStatisticsData(statistics(0, 17, 0));
    EXPECT_FALSE(GameConfig::isFirstInstall());
    EXPECT_TRUE(logged("count:17"));
}

// Relies on the setters to flush, as no flush is called before the restart. Distinct values for
// the two modes and for the two current levels would reveal keys that overwrite each other.
TEST_F(GameConfigTest, ProgressSurvivesARestartWithEveryKey) {
    GameConfig::setGameMode(MODE_CLASSICAL);
    GameConfig::setCurrentGameMode(MODE_PUZZLE);
    GameConfig::setCurrentSeason(2);
    GameConfig::setClassicalCurrentLevel(150);
    Config::setCurrentLevel(33);
    // Stored as place 50 of season 2. It needs the next line as well, since level 150 stays locked
    // until season 2 is open.
    GameConfig::setClassicalSeasonMaxLevel(150);
    GameConfig::setClassicalMaxSeason(2);
    GameConfig::setPuzzleSeasonMaxLevel(33);
    GameConfig::setArcadeBestScore(123456, 8);
    Config::setSound(false);
    restart();
    EXPECT_EQ(GameConfig::getGameMode(), MODE_CLASSICAL);
    EXPECT_EQ(GameConfig::getCurrentGameMode(), MODE_PUZZLE);
    EXPECT_EQ(GameConfig::getCurrentSeason(), 2);
    EXPECT_EQ(GameConfig::getClassicalCurrentLevel(), 150);
    EXPECT_EQ(Config::getCurrentLevel(), 33);
    EXPECT_TRUE(GameConfig::isUnlockClassicalLevel(150));
    EXPECT_FALSE(GameConfig::isUnlockClassicalLevel(151));
    // Level 33 lies in season 1, so no puzzle season had to be opened for it.
    EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(33));
    EXPECT_EQ(GameConfig::getArcadeBestScore(), 123456u);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 8);
    EXPECT_FALSE(Config::isSoundOn());
}

}  // namespace
