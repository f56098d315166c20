/*
 * Turns a finished level into one row of a CSV table. The header and the format string in line()
 * list the same 17 columns in the same order, so a column has to be added or moved in both.
 */
#include "tools/levelgen/LevelSummary.h"

#include <cstdio>

#include "tools/levelgen/CutMeasure.h"
#include "tools/levelgen/LevelSet.h"

std::string LevelSummary::header() {
    return "mode,level,difficulty,shape,pattern,colours,lowest_row,bubbles,stars,deep_stars,"
           "move_speed,down_count,level_score,ink,creatures,skill_permille,largest_cut";
}

std::string LevelSummary::line(const LevelDesign& design) {
    const LevelParams& p = design.params;
    int ink = 0;
    for (const HexBoard::Cell& cell : design.board.occupiedCells()) {
        // 9 is InkPlacer::INK, so this counts the ink on the board itself, whatever number the
        // parameters asked for.
        ink += design.board.get(cell) == 9 ? 1 : 0;
    }
    int skills = 0;
    for (const SkillRange& range : p.skills) {
        skills += range.percent;
    }
    char text[256];
    // snprintf cuts a row at 255 characters, and each argument has to match its conversion, as %zu
    // does for the two container sizes.
    std::snprintf(text, sizeof text, "%s,%d,%.3f,%s,%s,%d,%d,%d,%zu,%d,%.2f,%d,%u,%d,%zu,%d,%.2f",
                  LevelSet::modeFolder(p.mode), p.level, p.difficulty, shapeName(design.shape),
                  patternName(design.pattern), p.colours, design.board.lowestRow(),
                  design.board.count(), design.stars.size(), p.deepStars, p.moveSpeed, p.downCount,
                  p.levelScore, ink, design.creatures.size(), skills,
                  CutMeasure::largestCut(design.board));
    return text;
}
