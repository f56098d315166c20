/*
 * Supplies an end value, the start scale times the factors, while ScaleTo provides the start value
 * and the write to the node.
 */
#include "engine/core/ScaleBy.h"

namespace reef {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX = factorX;
    action->factorY = factorY;
    return autoreleased(action);
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), factorX, factorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no reciprocal, so the base class decides the result. Factors 2 and 0.5
    // reverse to 0.5 and 2.
    if (factorX == 0.0f || factorY == 0.0f) {
        return static_cast<ScaleBy*>(ActionInterval::reverse());
    }
    return create(getDuration(), 1.0f / factorX, 1.0f / factorY);
}

Vec2 ScaleBy::endValue(Vec2 start) const {
    return Vec2{start.x * factorX, start.y * factorY};
}

}  // namespace reef
