#include "engine/core/FadeTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace reef {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->endOpacity = opacity;
    action->autorelease();
    return action;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), endOpacity);
}

void FadeTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startOpacity = node->getOpacity();
}

void FadeTo::update(float t) {
    target->setOpacity(opacityAt(startOpacity, endOpacity, t));
}

uint8_t FadeTo::opacityAt(uint8_t from, uint8_t to, float t) {
    float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::lround(value));
}

}  // namespace reef
