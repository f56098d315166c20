#include "engine/core/RotateTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace reef {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->endAngle = degrees;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const {
    return create(getDuration(), endAngle);
}

void RotateTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startAngle = std::fmod(node->getRotation(), 360.0f);
    turn = std::fmod(endAngle - startAngle, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
}

void RotateTo::update(float t) {
    target->setRotation(startAngle + turn * t);
}

}  // namespace reef
