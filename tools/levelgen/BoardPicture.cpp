/*
 * Builds the text picture of a level: the summary's header and line, the rows down to the board's
 * lowest, then one line per creature.
 */
#include "tools/levelgen/BoardPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tools/levelgen/LevelSummary.h"

namespace {
// Indexed by cell type: 0 gives the dot, 3 gives c and 9 the ink mark. A type outside 0 to 9 is
// drawn as a question mark.
constexpr const char* FRAMES = ".abcdefgh#";
}

std::string BoardPicture::draw(const LevelDesign& design) {
    std::string text = LevelSummary::header() + "\n" + LevelSummary::line(design) + "\n";
    const HexBoard& board = design.board;
    for (int row = 0; row <= board.lowestRow(); ++row) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d ", row);
        text += label;
        // Each bubble takes two characters, so one space shifts a short row by half a bubble.
        text += HexBoard::isLongRow(row) ? "" : " ";
        for (int column = 0; column < HexBoard::rowLength(row); ++column) {
            const HexBoard::Cell cell{column, row};
            const int type = board.get(cell);
            char mark = type >= 0 && type <= 9 ? FRAMES[type] : '?';
            const bool star = std::find(design.stars.begin(), design.stars.end(),
                                        HexBoard::cellIndex(cell)) != design.stars.end();
            if (star) {
                // Only letters have a capital, so a star on a dot or ink mark does not show.
                mark = static_cast<char>(std::toupper(static_cast<unsigned char>(mark)));
            }
            text += mark;
            text += ' ';
        }
        text += "\n";
    }
    for (const Creature& creature : design.creatures) {
        char line[96];
        std::snprintf(line, sizeof line, "creature type %d at (%d, %d) speed %d\n", creature.type,
                      creature.x, creature.y, creature.speed);
        text += line;
    }
    return text;
}
