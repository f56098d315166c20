#pragma once

#include <vector>

#include "engine/core/Types.h"
#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"

class Bubble;
class BubbleGrid;

// Where a shot would go: the path of one fired bubble worked out ahead of time with the same
// flight steps, contact test and cell choice as a real shot, without touching the board, its
// creatures or the screen.
struct ShotPath {
    // False when the shot leaves the screen at the bottom, ends as a laser, or never arrives.
    bool landed = false;
    // The cell the shot would be stored in, and where it touched (board layer coordinates).
    int column = -1;
    int row = -1;
    reef::Vec2 position;
    // Flight steps taken (two per frame).
    int steps = 0;
    // The flight as straight pieces, board layer coordinates: the muzzle, every point where the
    // shot turned (off a wall or a creature), and where the flight ends.
    std::vector<reef::Vec2> route;
    // The index in `route` of the first turn off a creature; -1 when the shot meets none.
    int creatureTurn = -1;
    // The board bubbles of the shot's own type joined to it where it lands, as grid indices
    // in set order: with two or more of them the landing clears a cluster.
    std::vector<int> cluster;
    // When it clears: the board bubbles that would then no longer hang from the top, as grid
    // indices in cell order.
    std::vector<int> falls;
    // A laser's knocked bubbles, as grid indices in the order it brushes them.
    std::vector<int> knocked;
};

// The flight and landing rules shared by the board layers and by anyone who plans a shot.
class ShotTracer {
public:
    // Longer than any real flight: a shot fired almost flat bounces between the walls a long
    // time, and one fired exactly flat never arrives.
    static constexpr int MAX_STEPS = 4000;

    // How the shot is fired and where its flight ends.
    struct Setup {
        BubbleTypes type = COLOR_A;
        // The muzzle on screen and the horizontal part of the unit aim direction.
        reef::Vec2 muzzle;
        float ratio = 0.0f;
        // The board layer's downward shift and the layer height of the screen's bottom edge.
        float boardOffset = 0.0f;
        float screenBottom = 0.0f;
        // A laser flies through the board and ends at its first bounce (classical, arcade).
        bool laserEndsAtBounce = false;
        // Whether to work out the cluster and the falls of the landing, or only where it is.
        bool withOutcome = true;
    };

    // Flies a new bubble of the setup's type over the board step by step, as the board's scroll
    // and creatures stand now (contact goes by the board bubbles' sprites, as in a real shot).
    // The board and its creatures are left as they were. An empty path when the bubble's frame
    // is not loaded.
    static ShotPath trace(BubbleGrid& grid, const Setup& setup);

    // The contact test after a flight step: a bubble of the neighbour list touches it, or it is
    // above the ceiling line.
    static bool touchesBoard(const Bubble& bubble, const BubbleList& neighbours);
    // The cell a landing bubble takes: its own, else the one it came from if that is still a free
    // cell of the board, else the nearest free one, so that no bubble is ever stored over
    // another, outside the board or lost.
    static void chooseLandingCell(const BubbleGrid& grid, Bubble& bubble);
    // The board bubbles a laser brushes in this step that are not in `knocked` yet, in neighbour
    // order.
    static BubbleList brushedByLaser(const BubbleGrid& grid, const Bubble& laser,
                                     const BubbleSet& knocked);

private:
    // Whether the shot's next step bounces it off a creature; the shot and the creatures are
    // left as they were.
    static bool meetsCreature(Bubble& shot, const BubbleGrid& grid, float boardOffset);
    // A cell of the board in its present grid mode that holds no bubble.
    static bool isFreeCell(const BubbleGrid& grid, int column, int row);
    // The board bubbles of the shot's type connected to the shot in its cell, the shot not
    // stored.
    static std::vector<int> groupAround(BubbleGrid& grid, Bubble& shot);
    // The board's own fall search on a scratch board holding every bubble but the cleared ones.
    static std::vector<int> fallsWithout(const BubbleGrid& grid, const std::vector<int>& cleared);
};
