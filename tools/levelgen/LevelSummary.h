#pragma once

#include <string>

#include "tools/levelgen/LevelDesign.h"

// One line of the level set's overview table (CSV), for reviewing the curve at a glance.
class LevelSummary {
public:
    static std::string header();
    static std::string line(const LevelDesign& design);
};
