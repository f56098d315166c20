#include "tools/levelgen/LevelSet.h"

#include <filesystem>
#include <fstream>

#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelBuilder.h"
#include "tools/levelgen/LevelSeed.h"
#include "tools/levelgen/LevelWriter.h"

namespace {
// Levels whose first board the level bot found unfair even for its expert player, with nothing
// in the curve's rules that tells them from their neighbours: each is drawn again from its own
// seed mixed with the salt given. assets/levels/report/ tells how they play now.
struct Redraw {
    LevelMode mode;
    int level;
    int salt;
};
constexpr Redraw REDRAWN[] = {
    // Seven colours in thin mirrored rings over the egg: the expert won 15 of 20 games.
    {LevelMode::PUZZLE, 363, 4},
};
constexpr int REDRAW_KEY = 0x5245;
}  // namespace

const char* LevelSet::modeFolder(LevelMode mode) {
    switch (mode) {
        case LevelMode::CLASSICAL:
            return "classical";
        case LevelMode::PUZZLE:
            return "puzzle";
        case LevelMode::ARCADE:
            return "arcade";
    }
    return "classical";
}

std::string LevelSet::relativePath(LevelMode mode, int level) {
    return std::string(modeFolder(mode)) + "/" + std::to_string(level) + ".txt";
}

LevelDesign LevelSet::design(LevelMode mode, int level) {
    return LevelBuilder::build(DifficultyCurve::params(mode, level), seedOf(mode, level));
}

std::uint64_t LevelSet::seedOf(LevelMode mode, int level) {
    const std::uint64_t seed = levelSeed(SEED, static_cast<int>(mode), level);
    for (const Redraw& redraw : REDRAWN) {
        if (redraw.mode == mode && redraw.level == level) {
            return levelSeed(seed, REDRAW_KEY, redraw.salt);
        }
    }
    return seed;
}

std::string LevelSet::fileText(LevelMode mode, int level) {
    return LevelWriter::toText(design(mode, level));
}

bool LevelSet::writeAll(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE, LevelMode::ARCADE}) {
        const fs::path dir = fs::path(folder) / modeFolder(mode);
        std::error_code code;
        fs::create_directories(dir, code);
        if (code) {
            error = "cannot create " + dir.string() + ": " + code.message();
            return false;
        }
        for (int level = 1; level <= DifficultyCurve::levelCount(mode); ++level) {
            const fs::path path = fs::path(folder) / relativePath(mode, level);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << fileText(mode, level);
            if (!out.flush()) {
                error = "cannot write " + path.string();
                return false;
            }
        }
    }
    return true;
}
