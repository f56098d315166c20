#include "engine/core/ScaleBy.h"

#include "engine/core/Node.h"

namespace reef {

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->factorX = factorX;
    action->factorY = factorY;
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return create(getDuration(), factorX, factorY);
}

ScaleBy* ScaleBy::reverse() const {
    if (factorX == 0.0f || factorY == 0.0f) {
        return static_cast<ScaleBy*>(ActionInterval::reverse());
    }
    return create(getDuration(), 1.0f / factorX, 1.0f / factorY);
}

void ScaleBy::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    startX = node->getScaleX();
    startY = node->getScaleY();
}

void ScaleBy::update(float t) {
    float endX = startX * factorX;
    float endY = startY * factorY;
    target->setScale(startX + (endX - startX) * t, startY + (endY - startY) * t);
}

}  // namespace reef
