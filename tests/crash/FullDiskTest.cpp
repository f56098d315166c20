/*
 * Makes the saving of settings fail through limits on the process and checks that neither the old
 * file nor the new values are lost. Each test saves one generation of values, switches a fault on,
 * writes a second generation, and then compares the file with what the store answers from memory.
 * FullDiskTest works on the store and the managers directly, without launching the game, and its
 * restart drops them so that the next read comes from the file. A fault has to be lifted again
 * before the following test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/GameConfig.h"
#include "game/persist/Record.h"
#include "tests/crash/Generation.h"
#include "tests/crash/ScratchFolder.h"
#include "tests/engine-files/WriteFaults.h"

namespace {

// Two different numbers, so reading a generation back tells whether it came from the old file or
// from the newer values.
constexpr int SAVED_GENERATION = 5;
constexpr int UNSAVED_GENERATION = 6;
constexpr uint32_t BEST_SCORE = 777777;
constexpr int BEST_LEVEL = 9;
constexpr int CLEARED_LEVEL = 3;
constexpr uint32_t CLEARED_SCORE = 4321;

// A way the disk refuses a write, made without root: on, then off again.
struct DiskFault {
    const char* label;
    std::function<void(const ScratchFolder&)> fill;
    std::function<void(const ScratchFolder&)> free;
};

// The limits live here because fill and free are separate functions that share them. emplace puts
// a limit in force and reset lifts it; resetting an empty optional does nothing.
std::optional<FileSizeLimit> sizeLimit;
std::optional<NoFileHandles> handleLimit;

// Without a file handle left the flush cannot even make its temporary file.
DiskFault noFileHandleLeft() {
    return {"NoFileHandleLeft", [](const ScratchFolder&) { handleLimit.emplace(); },
            [](const ScratchFolder&) { handleLimit.reset(); }};
}

// The size limit refuses every flush until it is lifted: a disk that stays full (EFBIG).
DiskFault fileTooLarge() {
    return {"FileTooLarge", [](const ScratchFolder&) { sizeLimit.emplace(); },
            [](const ScratchFolder&) { sizeLimit.reset(); }};
}

class FullDiskTest : public ::testing::TestWithParam<DiskFault> {
protected:
    void SetUp() override {
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        restart();
    }
    void TearDown() override {
        // The fault goes first: a test that failed halfway may have left it on, and it would spoil
        // the cleanup and the tests that follow.
        GetParam().free(folder);
        AchivementManager::purgeAchivementManager();
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath("");
        reef::AutoreleasePool::getInstance().drain();
        reef::resetLogSink();
    }

    // A new launch of the game: only the file is read.
    void restart() {
        // The manager is dropped along with the store, so records it still held cannot answer in
        // place of the file.
        AchivementManager::purgeAchivementManager();
        reef::UserDefault::destroyInstance();
        reef::UserDefault::setFilePath(folder.file("settings.xml"));
        reef::AutoreleasePool::getInstance().drain();
    }

    ScratchFolder folder;
    std::vector<std::string> logLines;
};

TEST_P(FullDiskTest, AFailedFlushKeepsThePreviousFileAndSaysSo) {
    reef::UserDefault& store = reef::UserDefault::getInstance();
    Generation::write(store, SAVED_GENERATION);
    ASSERT_TRUE(store.flush());
    // Kept as text, so that the file can be compared byte for byte after the failed flush.
    const std::string savedFile = folder.read("settings.xml");

    GetParam().fill(folder);
    Generation::write(store, UNSAVED_GENERATION);
    // Only a message from the flush that fails should count below.
    logLines.clear();
    EXPECT_FALSE(store.flush());
    // Lifted before the checks, since with no file handle left the test could not open the file to
    // read it.
    GetParam().free(folder);

    EXPECT_EQ(folder.read("settings.xml"), savedFile);
    EXPECT_FALSE(logLines.empty()) << "the failed flush was not logged";
    EXPECT_EQ(Generation::read(store), UNSAVED_GENERATION) << "the values in memory were lost";
    EXPECT_EQ(folder.count("settings.xml.tmp"), 0) << "the half-written file was left behind";
    restart();
    // After the restart the older generation 5 comes back, since 6 was only ever in memory.
    EXPECT_EQ(Generation::read(reef::UserDefault::getInstance()), SAVED_GENERATION);
}

// A type of its own, so that it can be given only the fault that lasts through many saves.
class LastingFullDiskTest : public FullDiskTest {};

TEST_P(LastingFullDiskTest, TheGameKeepsPlayingAndSavesEverythingOnceTheDiskHasRoom) {
    Generation::write(reef::UserDefault::getInstance(), SAVED_GENERATION);
    ASSERT_TRUE(reef::UserDefault::getInstance().flush());
    const std::string savedFile = folder.read("settings.xml");

    GetParam().fill(folder);
    Generation::write(reef::UserDefault::getInstance(), UNSAVED_GENERATION);
    // These go through the game's own calls while the disk refuses writes, so each value has to
    // stay readable although it cannot be saved.
    GameConfig::setArcadeBestScore(BEST_SCORE, BEST_LEVEL);
    AchivementManager::sharedAchivementManager()->save(MODE_CLASSICAL, CLEARED_LEVEL,
                                                       Record::make(3, CLEARED_SCORE));
    GameConfig::setClassicalSeasonMaxLevel(CLEARED_LEVEL + 1);
    reef::AutoreleasePool::getInstance().drain();
    // While the disk is full the game answers from memory.
    EXPECT_EQ(GameConfig::getArcadeBestScore(), BEST_SCORE);
    EXPECT_EQ(AchivementManager::sharedAchivementManager()->getScore(MODE_CLASSICAL, CLEARED_LEVEL),
              CLEARED_SCORE);
    EXPECT_TRUE(GameConfig::isUnlockClassicalLevel(CLEARED_LEVEL + 1));
    EXPECT_EQ(Generation::read(reef::UserDefault::getInstance()), UNSAVED_GENERATION);
    // The file must still be the one from before the fault, even after several setters have run.
    EXPECT_EQ(folder.read("settings.xml"), savedFile) << "a save got through the full disk";
    GetParam().free(folder);

    // The next save after the disk has room carries everything that waited in memory.
    GameConfig::setCurrentSeason(1);
    // From here on nothing is left in memory, so the checks below prove that the single save above
    // carried the earlier values as well.
    restart();
    EXPECT_EQ(Generation::read(reef::UserDefault::getInstance()), UNSAVED_GENERATION);
    EXPECT_EQ(GameConfig::getArcadeBestScore(), BEST_SCORE);
    EXPECT_EQ(GameConfig::getArcadeBestLevel(), BEST_LEVEL);
    EXPECT_EQ(AchivementManager::sharedAchivementManager()->getScore(MODE_CLASSICAL, CLEARED_LEVEL),
              CLEARED_SCORE);
    EXPECT_TRUE(GameConfig::isUnlockClassicalLevel(CLEARED_LEVEL + 1));
}

std::string labelOf(const ::testing::TestParamInfo<DiskFault>& info) {
    return info.param.label;
}

// Both faults make a single flush fail, while the longer test below runs only with the size limit.
INSTANTIATE_TEST_SUITE_P(Faults, FullDiskTest,
                         ::testing::Values(noFileHandleLeft(), fileTooLarge()), labelOf);
INSTANTIATE_TEST_SUITE_P(Faults, LastingFullDiskTest, ::testing::Values(fileTooLarge()), labelOf);

}  // namespace
