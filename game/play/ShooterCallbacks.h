#pragma once

namespace reef {
class Sprite;
}

// What a board layer calls back on its mode's shooter layer (the `gameLayer`
// of the board layer). The shooter layers implement it; the board layer only
// borrows the pointer, because the shooter layer owns the board layer.
class ShooterCallbacks {
public:
    virtual ~ShooterCallbacks() = default;

    // Points of one resolution; the arcade shooter multiplies them by the run's score factor.
    virtual void addScore(unsigned points) = 0;
    // A star prop knocked off the board, already at its screen position, to fly to the star slots.
    virtual void addStar(reef::Sprite* star) = 0;
    // Replace queued bubbles whose colour has left the board.
    virtual void checkCurAndNextBubble() = 0;
    // The pause overlay is up and the mode's board holds still meanwhile.
    virtual bool isPaused() const { return false; }
};
