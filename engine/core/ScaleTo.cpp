#include "engine/core/ScaleTo.h"

#include "engine/core/Node.h"

namespace reef {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX = scaleX;
    action->endY = scaleY;
    action->autorelease();
    return action;
}

ScaleTo* ScaleTo::clone() const {
    return create(getDuration(), endX, endY);
}

void ScaleTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startX = node->getScaleX();
    startY = node->getScaleY();
}

void ScaleTo::update(float t) {
    if (t >= 1.0f) {
        target->setScale(endX, endY);
        return;
    }
    target->setScale(startX + (endX - startX) * t, startY + (endY - startY) * t);
}

}  // namespace reef
