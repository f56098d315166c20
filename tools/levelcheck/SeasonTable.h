#pragma once

#include <iosfwd>
#include <vector>

#include "tools/levelcheck/LevelStats.h"

// The figures per mode and season as a Markdown table, with the levels never won.
class SeasonTable {
public:
    static void write(std::ostream& out, const LevelStats& stats);
};
