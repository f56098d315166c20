/*
 * Adds up the time of the steps and turns the sum into progress from 0 to 1, which each step hands
 * to update().
 */
#include "engine/core/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace reef {

bool ActionInterval::initWithDuration(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        duration = 0.0f;
        return false;
    }
    duration = seconds;
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    Action::reverse();
    return nullptr;
}

void ActionInterval::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed += dt;
    update(progressAt(elapsed));
}

bool ActionInterval::isDone() const {
    return elapsed >= duration - TIME_TOLERANCE;
}

void ActionInterval::update(float) {}

float ActionInterval::progressAt(double seconds) const {
    // With a duration of 0 and no negative time, this returns 1 before the division below, which
    // would otherwise be 0 / 0 on a step of 0.
    if (seconds >= static_cast<double>(duration) - TIME_TOLERANCE) {
        return 1.0f;
    }
    return std::clamp(static_cast<float>(seconds / duration), 0.0f, 1.0f);
}

}  // namespace reef
