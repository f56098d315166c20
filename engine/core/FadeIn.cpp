#include "engine/core/FadeIn.h"

#include "engine/core/FadeOut.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Node.h"

namespace reef {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

void FadeIn::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startOpacity = node->getOpacity();
}

void FadeIn::update(float t) {
    target->setOpacity(FadeTo::opacityAt(startOpacity, 255, t));
}

}  // namespace reef
