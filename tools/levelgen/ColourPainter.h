#pragma once

#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "tools/levelgen/ColourPattern.h"
#include "tools/levelgen/HexBoard.h"

// Gives every bubble of an outline one of the level's colours. Fragmentation runs from 0
// (large same-coloured groups) to 1 (groups of one or two); every colour of the palette ends
// up on the board with at least three bubbles, so the level really uses as many colours as
// it says and each of them can be cleared.
class ColourPainter {
public:
    ColourPainter(reef::Random& random, std::vector<int> palette, double fragmentation);

    void paint(HexBoard& board, ColourPattern pattern);

private:
    int stripeColour(int band) const;
    void paintPatches(HexBoard& board, bool mirrored);
    void paintScatter(HexBoard& board);
    void useWholePalette(HexBoard& board);
    void growSmallColours(HexBoard& board);
    void relocate(HexBoard& board, int colour, std::map<int, int>& counts);

    reef::Random& random;
    std::vector<int> palette;
    double fragmentation;
};
