/*
 * A fade whose end is fixed at 255. Its reverse runs to 0, not back to the opacity it started
 * from.
 */
#include "engine/core/FadeIn.h"

#include "engine/core/FadeOut.h"

namespace reef {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initFade(duration, 255);
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

}  // namespace reef
