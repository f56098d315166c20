#include "tools/levelgen/LevelSet.h"

#include <filesystem>
#include <fstream>

#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelBuilder.h"
#include "tools/levelgen/LevelSeed.h"
#include "tools/levelgen/LevelWriter.h"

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
    return LevelBuilder::build(DifficultyCurve::params(mode, level),
                               levelSeed(SEED, static_cast<int>(mode), level));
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
