#pragma once

#include "engine/core/Random.h"
#include "tools/levelgen/HexBoard.h"
#include "tools/levelgen/ShapeKind.h"

// Draws the outline of a starting board: the cells it marks with 1 are where bubbles go.
// The outline reaches down to the given lowest row; pieces that do not touch row 0 are left
// for SupportBuilder to hang.
class ShapeMaker {
public:
    ShapeMaker(reef::Random& random, int lowestRow);

    HexBoard make(ShapeKind kind);

private:
    void block(HexBoard& board);
    void pyramid(HexBoard& board);
    void tower(HexBoard& board);
    void diamond(HexBoard& board);
    void curtains(HexBoard& board);
    void bands(HexBoard& board);
    void letter(HexBoard& board);
    void ring(HexBoard& board);
    void lattice(HexBoard& board);
    void islands(HexBoard& board);
    void mirrored(HexBoard& board);
    void wave(HexBoard& board);
    void pockets(HexBoard& board);
    void bridge(HexBoard& board);
    void cross(HexBoard& board);

    void fillRow(HexBoard& board, int row);
    void blob(HexBoard& board, double centreX, double centreY, double radius);

    reef::Random& random;
    int depth;
};
