/*
 * Generates the levels into a temporary folder and compares them with the committed files. It also
 * checks that a failed write is reported and that neighbouring levels of a mode differ. LevelSet
 * does the writing, and LevelFiles reads both sides.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/levels/LevelFiles.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelSet.h"

namespace {
namespace fs = std::filesystem;

// The process id keeps test processes running at once apart, but two instances in one process
// would share the folder.
class TempFolder {
public:
    TempFolder() : path(fs::temp_directory_path() / ("levelgen_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    const fs::path path;
};
}  // namespace

// The committed files are exactly what the generator makes from its fixed seed: a level
// edited by hand, or a generator change without regenerating, shows up here.
TEST(Regeneration, GeneratorWritesTheCommittedFilesByteForByte) {
    TempFolder temp;
    std::string error;
    ASSERT_TRUE(LevelSet::writeAll(temp.path.string(), error)) << error;
    int compared = 0;
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE, LevelMode::ARCADE}) {
        for (int level = 1; level <= DifficultyCurve::levelCount(mode); ++level) {
            const std::string relative = LevelSet::relativePath(mode, level);
            bool foundNew = false;
            bool foundCommitted = false;
            const std::string made =
                LevelFiles::readFile((temp.path / relative).string(), foundNew);
            const std::string committed =
                LevelFiles::readFile(std::string(MC_LEVELS_DIR) + "/" + relative, foundCommitted);
            // A file not generated ends the test, while a stale committed one is recorded and the
            // loop goes on to list the others.
            ASSERT_TRUE(foundNew) << relative;
            EXPECT_TRUE(foundCommitted) << relative;
            EXPECT_EQ(made, committed) << relative;
            ++compared;
        }
    }
    // 400 + 400 + 20 levels; without this count, a levelCount() of 0 would pass with nothing
    // compared.
    EXPECT_EQ(compared, 820);
}

TEST(Regeneration, UnwritableFolderIsReportedNotIgnored) {
    TempFolder temp;
    // A regular file cannot be a parent folder, so this write fails whatever the user's
    // permissions.
    const fs::path blocker = temp.path / "file";
    { std::ofstream(blocker) << "x"; }
    std::string error;
    EXPECT_FALSE(LevelSet::writeAll((blocker / "levels").string(), error));
    EXPECT_NE(error, "");
}

TEST(Regeneration, EveryLevelHasItsOwnBoard) {
    for (const char* mode : {"classical", "puzzle", "arcade"}) {
        const auto files = LevelFiles::ofMode(mode);
        for (std::size_t i = 1; i < files.size(); ++i) {
            EXPECT_NE(files[i]->root["bubbles"], files[i - 1]->root["bubbles"])
                << mode << " " << files[i]->number;
        }
    }
}
