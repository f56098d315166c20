#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "engine/core/Types.h"
#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/CreatureMotion.h"

class BubbleGrid;

// Where a shot ends: the cell it lands in, or the bubbles a laser cuts through before it
// bounces, or nothing when it drops off the bottom of the screen; and the traps it hit.
struct Flight {
    bool landed = false;
    int column = 0;
    int row = 0;
    BubbleSet cut;
    // Hits on creatures that are traps.
    int trapHits = 0;
};

// Flies a bubble over a board copy with the game's own flight step and contact test, the way
// the board layer does it every frame (two steps a frame), without changing the board. Shots
// bounce off stand-ins of the creatures that walk on as the creatures walk now (the creatures
// themselves are not touched).
class FlightSimulator {
public:
    // start: where the flight begins in board coordinates; offset: the board's scroll;
    // bottom: the height below which a shot is lost.
    FlightSimulator(BubbleGrid* board, reef::Vec2 start, float offset, float bottom,
                    const std::vector<CreatureMotion>& creatures);

    Flight fly(BubbleTypes type, float ratio) const;

private:
    // The landing cell as the board layer takes it: the snapped cell, else the one before it.
    bool chooseCell(const Bubble& shot, Flight& flight) const;

    BubbleGrid* board;
    reef::Vec2 start;
    float offset;
    float bottom;
    std::vector<CreatureMotion> creatures;
    // One stand-in sprite per creature, of its size.
    std::vector<reef::RefPtr<reef::Sprite>> standIns;
};
