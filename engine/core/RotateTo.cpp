/*
 * Picks the end of a turn from the start angle so that it spans at most 180 degrees, and writes
 * each value to the node.
 */
#include "engine/core/RotateTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace reef {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->angle = degrees;
    return autoreleased(action);
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), angle);
}

float RotateTo::startValue(const Node& node) const {
    return std::fmod(node.getRotation(), 360.0f);
}

float RotateTo::endValue(float start) const {
    float turn = std::fmod(angle - start, 360.0f);
    // From 350 to 10 the raw difference is -340, which becomes 20, so the turn ends at 370.
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    return start + turn;
}

void RotateTo::apply(Node& node, float degrees) const {
    node.setRotation(degrees);
}

}  // namespace reef
