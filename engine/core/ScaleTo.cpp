/*
 * Moves a node's two scale factors from their values at the start to fixed ends, through hooks
 * overridden from Tween.
 */
#include "engine/core/ScaleTo.h"

#include "engine/core/Node.h"

namespace reef {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->end = Vec2{scaleX, scaleY};
    return autoreleased(action);
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), end.x, end.y);
}

Vec2 ScaleTo::startValue(const Node& node) const {
    return Vec2{node.getScaleX(), node.getScaleY()};
}

// The start is ignored because the end is absolute; ScaleBy overrides this to make it relative.
Vec2 ScaleTo::endValue(Vec2) const {
    return end;
}

void ScaleTo::apply(Node& node, Vec2 scale) const {
    node.setScale(scale.x, scale.y);
}

}  // namespace reef
