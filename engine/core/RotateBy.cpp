#include "engine/core/RotateBy.h"

#include "engine/core/Node.h"

namespace reef {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->angle = degrees;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const {
    return create(getDuration(), angle);
}

RotateBy* RotateBy::reverse() const {
    return create(getDuration(), -angle);
}

void RotateBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startAngle = node->getRotation();
}

void RotateBy::update(float t) {
    target->setRotation(startAngle + angle * t);
}

}  // namespace reef
