#include "engine/core/FadeOut.h"

#include "engine/core/FadeIn.h"
#include "engine/core/FadeTo.h"
#include "engine/core/Node.h"

namespace reef {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

void FadeOut::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startOpacity = node->getOpacity();
}

void FadeOut::update(float t) {
    target->setOpacity(FadeTo::opacityAt(startOpacity, 0, t));
}

}  // namespace reef
