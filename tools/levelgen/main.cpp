/*
 * Command line front end of the level generator. main() turns the arguments into one action: write
 * the level files, print a summary, print estimates or draw a single level. The printing actions
 * build their levels through LevelSet::design() and go to standard output, while a failed write is
 * reported on standard error.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "tools/levelgen/BoardPicture.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/LevelSummary.h"
#include "tools/levelgen/ShotEstimator.h"

namespace {
void printSummary() {
    std::printf("%s\n", LevelSummary::header().c_str());
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE, LevelMode::ARCADE}) {
        for (int level = 1; level <= DifficultyCurve::levelCount(mode); ++level) {
            std::printf("%s\n", LevelSummary::line(LevelSet::design(mode, level)).c_str());
        }
    }
}

// Prints two CSV tables one after the other, each with its own header line, because arcade runs
// have other columns than single levels.
void printEstimates() {
    // Five games a level with different queues: won games, average shots, average stars.
    constexpr int GAMES = 5;
    std::printf("mode,level,won,shots,stars\n");
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE}) {
        for (int level = 1; level <= DifficultyCurve::levelCount(mode); ++level) {
            const LevelDesign design = LevelSet::design(mode, level);
            int won = 0;
            int shots = 0;
            int stars = 0;
            for (int game = 0; game < GAMES; ++game) {
                // Each level gets the same five seeds, 1000 to 1004, so repeated runs can be
                // compared.
                const ShotEstimator::Result result = ShotEstimator::play(design, 1000 + game);
                won += result.won ? 1 : 0;
                shots += result.shots;
                // Stars of lost games count as 0 but the average is still over all five: four wins
                // with 2 stars each print 1.6. Shots are summed for lost games too.
                stars += result.won ? result.stars : 0;
            }
            std::printf("%s,%d,%d,%.1f,%.1f\n", LevelSet::modeFolder(mode), level, won,
                        static_cast<double>(shots) / GAMES, static_cast<double>(stars) / GAMES);
        }
    }
    // Arcade: whole runs, the level each one reached, its score and shots.
    constexpr int RUNS = 20;
    std::vector<LevelParams> levels;
    for (int level = 1; level <= DifficultyCurve::ARCADE_LEVELS; ++level) {
        // Has to be in level order from 1, as playArcade() finds level n at index n - 1.
        levels.push_back(DifficultyCurve::arcade(level));
    }
    const LevelDesign first = LevelSet::design(LevelMode::ARCADE, 1);
    std::printf("arcade_run,level_reached,finished,score,shots\n");
    for (int run = 0; run < RUNS; ++run) {
        const ShotEstimator::ArcadeResult result =
            ShotEstimator::playArcade(first, levels, 2000 + run);
        std::printf("%d,%d,%d,%u,%d\n", run + 1, result.level, result.finished ? 1 : 0,
                    result.score, result.shots);
    }
}

// Returns false for an unknown mode or a number outside that mode's levels; main() turns that into
// a usage error.
bool showLevel(const char* modeName, const char* number) {
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE, LevelMode::ARCADE}) {
        const int level = std::atoi(number);
        // Text that is not a number becomes 0 in atoi and fails the lower bound.
        if (std::strcmp(modeName, LevelSet::modeFolder(mode)) == 0 && level >= 1 &&
            level <= DifficultyCurve::levelCount(mode)) {
            std::printf("%s", BoardPicture::draw(LevelSet::design(mode, level)).c_str());
            return true;
        }
    }
    return false;
}

// The option names must stay the same as the strings main() compares with. MODE and NUMBER are not
// values of the show option: main() takes them from the operands.
const CommandLine COMMAND_LINE(
    "levelgen", {"LEVELS_FOLDER", "--summary", "--estimate", "--show MODE NUMBER"},
    "Writes the level files of Marble Cove under LEVELS_FOLDER (classical/, puzzle/, arcade/)\n"
    "from the fixed seed, or tells about the levels it would write.",
    {{"summary", "", "print one CSV line per level instead"},
     {"estimate", "", "play every level with the rough shot estimator, print CSV"},
     {"show", "", "draw level NUMBER of MODE (classical, puzzle, arcade) as text"}});

// The result is the exit status of the program: 0 when the set is written, 1 when it is not.
int writeLevels(const std::string& folder) {
    std::string error;
    if (!LevelSet::writeAll(folder, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("levelgen: wrote the level set under %s\n", folder.c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    CommandLine::Parsed parsed;
    // When read() hands back a status the run is already over, and parsed is not looked at.
    if (const auto done = COMMAND_LINE.read(argc, argv, parsed)) return *done;
    const std::vector<std::string>& words = parsed.operands;
    // From here on there is at most one option, so the front one is the whole request.
    if (parsed.options.size() > 1)
        return COMMAND_LINE.reject("one of --summary, --estimate, --show");
    const std::string asked = parsed.options.empty() ? "" : parsed.options.front().name;
    // Handled before the other options, as it is the only one that takes operands.
    if (asked == "show") {
        // The count is tested first, so both words exist when showLevel() reads them.
        if (words.size() != 2 || !showLevel(words[0].c_str(), words[1].c_str())) {
            return COMMAND_LINE.reject("--show needs a mode and a level number of that mode");
        }
        return 0;
    }
    if (!asked.empty()) {
        if (!words.empty()) return COMMAND_LINE.reject("--" + asked + " takes no folder");
        // With show dealt with above, anything but summary is treated as estimate.
        asked == "summary" ? printSummary() : printEstimates();
        return 0;
    }
    // Without an option the single operand is the folder to write to.
    if (words.size() != 1) return COMMAND_LINE.reject("one LEVELS_FOLDER is needed");
    return writeLevels(words.front());
}
