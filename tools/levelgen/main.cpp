#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/levelgen/BoardPicture.h"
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

bool showLevel(const char* modeName, const char* number) {
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE, LevelMode::ARCADE}) {
        const int level = std::atoi(number);
        if (std::strcmp(modeName, LevelSet::modeFolder(mode)) == 0 && level >= 1 &&
            level <= DifficultyCurve::levelCount(mode)) {
            std::printf("%s", BoardPicture::draw(LevelSet::design(mode, level)).c_str());
            return true;
        }
    }
    return false;
}

int usage() {
    std::fprintf(stderr, "usage: levelgen LEVELS_FOLDER | --summary | --show MODE NUMBER\n");
    return 2;
}
}  // namespace

// levelgen FOLDER: writes the whole level set under FOLDER (classical/, puzzle/, arcade/).
// levelgen --summary: prints one CSV line per level instead.
// levelgen --show classical 12: draws one level as text.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--show") == 0) {
        return showLevel(argv[2], argv[3]) ? 0 : usage();
    }
    if (argc != 2) {
        return usage();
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
