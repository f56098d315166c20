/*
 * Moves a node by an offset along a straight line with parabolic hops on top. The start is
 * recorded in startWithTarget, and each update places the node from it by progress.
 */
#include "engine/core/JumpBy.h"

#include <cmath>

#include "engine/core/Node.h"

namespace reef {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->delta = delta;
    action->height = height;
    action->jumps = jumps;
    return autoreleased(action);
}

JumpBy* JumpBy::clone() const {
    return create(getDuration(), delta, height, jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the offset is negated; the height keeps its sign, so the way back hops upwards too.
    return create(getDuration(), Vec2{-delta.x, -delta.y}, height, jumps);
}

void JumpBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
    previousPosition = startPosition;
}

float JumpBy::hopHeight(float t, float height, int jumps) {
    if (jumps <= 0 || t >= 1.0f) {
        return 0.0f;
    }
    // With 2 jumps and t = 0.25, hop is 0.5, halfway through the first hop, and 4 * 0.5 * 0.5
    // gives the full height.
    float hop = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * hop * (1.0f - hop);
}

void JumpBy::update(float t) {
    Vec2 current = target->getPosition();
    // Whatever else moved the node since the last update shifts the start as well, so that move is
    // kept rather than overwritten below.
    startPosition = startPosition + (current - previousPosition);
    Vec2 next{startPosition.x + delta.x * t,
              startPosition.y + delta.y * t + hopHeight(t, height, jumps)};
    target->setPosition(next);
    previousPosition = next;
}

}  // namespace reef
