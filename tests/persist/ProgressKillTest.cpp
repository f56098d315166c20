/*
 * Checks that saved progress survives the death of the process that wrote it. A forked child saves
 * through the same managers as the game, and the parent waits for it to end, calls restart() to
 * forget what it holds in memory, and reads the settings file back. One test kills the child at
 * varying moments in an endless run of saves; the other lets it exit right after its last setter.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "game/persist/AchivementManager.h"
#include "game/persist/GameConfig.h"
#include "tests/persist/PersistTestBase.h"

namespace {

// Has to lie beyond the levels the child reaches before it is killed, or the child would save over
// the very record that must stay unchanged.
constexpr int EARLIER_LEVEL = 399;

class ProgressKillTest : public PersistTestBase {};

// Clears levels 1, 2, 3, ... one after another, each with a score equal to its level.
[[noreturn]] void clearLevelsForever() {
    for (int level = 1;; ++level) {
        AchivementManager::sharedAchivementManager()->save(MODE_CLASSICAL, level,
                                                           Record::make(3, level));
        GameConfig::setClassicalSeasonMaxLevel(level + 1);
        reef::AutoreleasePool::getInstance().drain();
    }
}

TEST_F(ProgressKillTest, AKillDuringASaveNeverLosesWhatWasSavedBefore) {
    AchivementManager::sharedAchivementManager()->save(MODE_CLASSICAL, EARLIER_LEVEL,
                                                       Record::make(2, 12345));
    GameConfig::setArcadeBestScore(999, 4);
    // The file is kept between attempts, while the delay moves about between 3000 and 27999
    // microseconds: attempt 0 waits 3000, attempt 1 10907, attempt 4 9628.
    for (int attempt = 0; attempt < 25; ++attempt) {
        SCOPED_TRACE(attempt);
        const pid_t child = ::fork();
        // Must stop the test on failure: fork() would return -1, and kill(-1, SIGKILL) signals
        // every process the caller may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            clearLevelsForever();
        }
        ::usleep(static_cast<useconds_t>(3000 + (attempt * 7907) % 25000));
        ::kill(child, SIGKILL);
        // Waiting ensures that the child is dead and can no longer write when the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);

        restart();
        AchivementManager* records = AchivementManager::sharedAchivementManager();
        ASSERT_FALSE(dir.exists("settings.xml.broken-1"));
        EXPECT_EQ(records->getScore(MODE_CLASSICAL, EARLIER_LEVEL), 12345u);
        EXPECT_EQ(GameConfig::getArcadeBestScore(), 999u);
        // What reached the file is a whole prefix of the levels cleared: none missing, none torn.
        int level = 1;
        while (records->getStar(MODE_CLASSICAL, level) == 3) {
            ASSERT_EQ(records->getScore(MODE_CLASSICAL, level), static_cast<uint32_t>(level));
            ++level;
        }
        // The earlier record holds 2 stars and each cleared level 3: with five cleared, level ends
        // at 6 and the sum is 17.
        EXPECT_EQ(records->getAllStar(MODE_CLASSICAL), 2 + 3 * (level - 1));
        // Each clear unlocks the next level right after its record, so the two differ by one
        // level at most.
        const int unlocked = GameConfig::getClassicalSeasonMaxLevel(1);
        EXPECT_GE(unlocked, std::max(1, level - 1));
        EXPECT_LE(unlocked, level);
    }
}

TEST_F(ProgressKillTest, ASecondProcessReadsEveryKeyTheFirstOneWrote) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AchivementManager::sharedAchivementManager()->save(MODE_PUZZLE, 8, Record::make(3, 800));
        GameConfig::setPuzzleSeasonMaxLevel(9);
        GameConfig::setCurrentSeason(1);
        GameConfig::setArcadeSession("{\"level_id\":4}\n");
        // Above the signed 32-bit maximum of 2147483647, so the score must be stored and read as
        // unsigned. The child then leaves by _exit(), which runs no destructors or exit handlers,
        // so the setters themselves must have put the values on disk.
        GameConfig::setArcadeBestScore(4000000000u, 12);
        GameConfig::setGameMode(MODE_ARCADE);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    restart();
    EXPECT_EQ(AchivementManager::sharedAchivementManager()->getScore(MODE_PUZZLE, 8), 800u);
    EXPECT_TRUE(GameConfig::isUnlockPuzzleLevel(9));
    EXPECT_EQ(GameConfig::getArcadeSession(), "{\"level_id\":4}\n");
    EXPECT_EQ(GameConfig::getArcadeBestScore(), 4000000000u);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), 12);
    EXPECT_EQ(GameConfig::getGameMode(), MODE_ARCADE);
}

}  // namespace
