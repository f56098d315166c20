/*
 * Moves a node to a fixed point, adding JumpBy's hop curve to the straight line from where it
 * stood at the start. Each update sets the position outright, so moves made by others in between
 * are overwritten.
 */
#include "engine/core/JumpTo.h"

#include "engine/core/JumpBy.h"
#include "engine/core/Node.h"

namespace reef {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->endPosition = position;
    action->height = height;
    action->jumps = jumps;
    return autoreleased(action);
}

JumpTo* JumpTo::clone() const {
    return create(getDuration(), endPosition, height, jumps);
}

void JumpTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
}

void JumpTo::update(float t) {
    // The end is set directly, so the node lands on endPosition without rounding from the
    // interpolation.
    if (t >= 1.0f) {
        target->setPosition(endPosition);
        return;
    }
    Vec2 line = startPosition + (endPosition - startPosition) * t;
    target->setPosition(Vec2{line.x, line.y + JumpBy::hopHeight(t, height, jumps)});
}

}  // namespace reef
