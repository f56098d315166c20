#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "game/board/Bubble.h"
#include "game/board/GameEnums.h"

class BubbleGrid;

// The shooter's two bubbles as the shooter layer deals them: the mode's draw for the queue,
// the swap, and a plain bubble in place of one whose colour has left the board.
class ShooterQueue {
public:
    ShooterQueue(GameModes mode, BubbleGrid* board, reef::Vec2 muzzle);

    // The board the draws read (arcade moves on to a new board each level).
    void setBoard(BubbleGrid* board) { grid = board; }
    BubbleTypes currentType() const;
    BubbleTypes nextType() const;
    void swap();
    // Hands out the current bubble, moves the next one up and draws a new next one.
    reef::RefPtr<Bubble> take();
    // After a shot is resolved: replaces a queued bubble whose colour the board no longer has.
    void refresh();

private:
    Bubble* draw() const;

    GameModes mode;
    BubbleGrid* grid;
    reef::Vec2 muzzle;
    reef::RefPtr<Bubble> current;
    reef::RefPtr<Bubble> next;
};
