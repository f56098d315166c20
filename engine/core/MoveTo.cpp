/*
 * Gives Tween its parts for a position: the node's place as the start, a stored point as the end,
 * and setPosition to write a value.
 */
#include "engine/core/MoveTo.h"

#include "engine/core/Node.h"

namespace reef {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->endPosition = position;
    return autoreleased(action);
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), endPosition);
}

Vec2 MoveTo::startValue(const Node& node) const {
    return node.getPosition();
}

// The start is ignored because the goal is absolute.
Vec2 MoveTo::endValue(Vec2) const {
    return endPosition;
}

void MoveTo::apply(Node& node, Vec2 position) const {
    node.setPosition(position);
}

}  // namespace reef
