/*
 * A fade whose end is fixed at 0. Its reverse runs to 255, even if the fade started from less than
 * that.
 */
#include "engine/core/FadeOut.h"

#include "engine/core/FadeIn.h"

namespace reef {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initFade(duration, 0);
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

}  // namespace reef
