/*
 * Gives a tween its opacity values: the start is read from the node, the end is fixed at creation
 * and ignores the start.
 */
#include "engine/core/FadeTo.h"

#include <cmath>

#include "engine/core/Node.h"

namespace reef {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initFade(duration, opacity);
    return autoreleased(action);
}

void FadeTo::initFade(float duration, uint8_t opacity) {
    initWithDuration(duration);
    endOpacity = opacity;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), endOpacity);
}

float FadeTo::startValue(const Node& node) const {
    return static_cast<float>(node.getOpacity());
}

float FadeTo::endValue(float) const {
    return static_cast<float>(endOpacity);
}

// Rounds to the nearest step: 127.6 becomes 128, where the cast alone would cut it to 127.
void FadeTo::apply(Node& node, float value) const {
    node.setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace reef
