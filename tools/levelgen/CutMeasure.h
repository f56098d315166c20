#pragma once

#include "tools/levelgen/HexBoard.h"

// How much of a board one lucky shot can bring down: for every same-coloured group of two or
// more that a shot can touch, the group plus everything that falls once it is gone, as a share
// of all bubbles. A board whose top hangs on one big group is over in a shot or two however it
// looks, so the builder keeps this share under the curve's limit.
class CutMeasure {
public:
    static constexpr int INK = 9;

    static double largestCut(const HexBoard& board);
};
