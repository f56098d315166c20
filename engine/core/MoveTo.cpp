#include "engine/core/MoveTo.h"

#include "engine/core/Node.h"

namespace reef {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->endPosition = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return create(getDuration(), endPosition);
}

void MoveTo::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startPosition = node->getPosition();
}

void MoveTo::update(float t) {
    // The end is set as given, so a move always lands exactly on its target.
    target->setPosition(t >= 1.0f ? endPosition
                                  : startPosition + (endPosition - startPosition) * t);
}

}  // namespace reef
