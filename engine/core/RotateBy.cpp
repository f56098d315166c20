/*
 * Adds a fixed turn to the rotation found at the start and leaves writing it to RotateTo.
 */
#include "engine/core/RotateBy.h"

#include "engine/core/Node.h"

namespace reef {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->angle = degrees;
    return autoreleased(action);
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), angle);
}

RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -angle);
}

// Unlike RotateTo this keeps whole turns: from 350, a turn of 720 runs to 1070.
float RotateBy::startValue(const Node& node) const {
    return node.getRotation();
}

float RotateBy::endValue(float start) const {
    return start + angle;
}

}  // namespace reef
