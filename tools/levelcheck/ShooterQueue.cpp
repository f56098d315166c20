/*
 * Holds the shooter's two queued bubbles, both drawn from the board that the grid pointer names at
 * the time. Firing takes the current bubble and refills the queue behind it. Once the shot is
 * resolved, refresh checks both slots against the colours still on the board.
 */
#include "tools/levelcheck/ShooterQueue.h"

#include <utility>

#include "game/board/BubbleGrid.h"

ShooterQueue::ShooterQueue(GameModes gameMode, BubbleGrid* board, reef::Vec2 at)
    : mode(gameMode), grid(board), muzzle(at) {
    current = draw();
    next = draw();
}

BubbleTypes ShooterQueue::currentType() const {
    return current ? current->getType() : BUBBLE_NONE;
}

BubbleTypes ShooterQueue::nextType() const {
    return next ? next->getType() : BUBBLE_NONE;
}

void ShooterQueue::swap() {
    std::swap(current, next);
}

reef::RefPtr<Bubble> ShooterQueue::take() {
    reef::RefPtr<Bubble> fired = std::move(current);
    // The next bubble moves up before the draw, so the new one fills the slot just emptied.
    current = std::move(next);
    next = draw();
    return fired;
}

void ShooterQueue::refresh() {
    if (current && !grid->isHadThisBubbleColor(current.get())) {
        current = grid->randomBubble(muzzle.x, muzzle.y);
    }
    if (next && !grid->isHadThisBubbleColor(next.get())) {
        next = grid->randomBubble(muzzle.x, muzzle.y);
    }
}

Bubble* ShooterQueue::draw() const {
    // Puzzle deals plain bubbles; the other modes draw skills from the level's ranges.
    return mode == MODE_PUZZLE ? grid->randomBubble(muzzle.x, muzzle.y)
                               : grid->randomArcadeBubble(muzzle.x, muzzle.y);
}
