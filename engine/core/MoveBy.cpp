/*
 * Moves a node by an offset over time, placing it at each update from a start point that follows
 * outside moves.
 */
#include "engine/core/MoveBy.h"

#include "engine/core/Node.h"

namespace reef {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta = delta;
    return autoreleased(action);
}

MoveBy* MoveBy::clone() const {
    return create(getDuration(), delta);
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), Vec2{-delta.x, -delta.y});
}

void MoveBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
    previousPosition = startPosition;
}

void MoveBy::update(float t) {
    Vec2 current = target->getPosition();
    // From x=0 with delta 10, t=0.5 gives 5; if something then moves the node to 8, the start
    // becomes 3 and t=1 ends at 13.
    startPosition = startPosition + (current - previousPosition);
    Vec2 next = startPosition + delta * t;
    target->setPosition(next);
    previousPosition = next;
}

}  // namespace reef
