#pragma once

#include <cstdint>
#include <string>

#include "tools/levelgen/LevelDesign.h"

// The whole set of level files: 400 classical, 400 puzzle and 20 arcade levels, each made
// from the set's fixed seed and its own mode and number, so the set can be made again byte
// for byte.
class LevelSet {
public:
    static constexpr std::uint64_t SEED = 0x4D617262436F7665ULL;

    static const char* modeFolder(LevelMode mode);
    // "classical/12.txt" and so on, relative to the levels folder.
    static std::string relativePath(LevelMode mode, int level);
    static LevelDesign design(LevelMode mode, int level);
    // The level's own seed; a few levels are drawn again from another one (LevelSet.cpp).
    static std::uint64_t seedOf(LevelMode mode, int level);
    static std::string fileText(LevelMode mode, int level);
    // Writes every file under the folder; false with a message when a file cannot be written.
    static bool writeAll(const std::string& folder, std::string& error);
};
