#include <cstdio>
#include <cstring>
#include <string>

#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/LevelSummary.h"

namespace {
void printSummary() {
    std::printf("%s\n", LevelSummary::header().c_str());
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE, LevelMode::ARCADE}) {
        for (int level = 1; level <= DifficultyCurve::levelCount(mode); ++level) {
            std::printf("%s\n", LevelSummary::line(LevelSet::design(mode, level)).c_str());
        }
    }
}
}  // namespace

// levelgen FOLDER: writes the whole level set under FOLDER (classical/, puzzle/, arcade/).
// levelgen --summary: prints one CSV line per level instead.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: levelgen LEVELS_FOLDER | levelgen --summary\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--summary") == 0) {
        printSummary();
        return 0;
    }
    std::string error;
    if (!LevelSet::writeAll(argv[1], error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::printf("levelgen: wrote the level set under %s\n", argv[1]);
    return 0;
}
