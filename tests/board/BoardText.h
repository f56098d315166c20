#pragma once

#include <string>
#include <vector>

#include "engine/core/Sprite.h"
#include "game/board/BubbleGrid.h"

// A board written as text, one string per row from row 0 down, one letter per cell:
// a-h the colours, k ink, B bomb, L laser, W the colour bubble, '.' an empty cell; spaces are
// ignored. Long rows have 8 cells, short rows 7. Bubbles get empty sprites at their cell
// centres, so no sprite sheet is needed.
class BoardText {
public:
    static BubbleGrid* makeBoard(const std::vector<std::string>& rows,
                                 GridModes mode = GRID_LONG_TOP);
    // A bubble with an empty sprite at the centre of the cell, not stored anywhere.
    static Bubble* makeBubble(BubbleTypes type, int column, int row,
                              GridModes mode = GRID_LONG_TOP);
    // The board as text, down to its lowest row.
    static std::vector<std::string> toText(const BubbleGrid* board);
    static BubbleTypes typeOf(char letter);
    static char letterOf(BubbleTypes type);
    // Cells of a set as "c,r" strings in the set's order.
    static std::vector<std::string> cellsOf(const BubbleSet& set);
    static std::vector<std::string> cellsOf(const BubbleList& list);
    // The metrics of the 640 x 1136 design area.
    static void useDesignMetrics();
};
