/*
 * Makes interval actions that carry only a duration; clone and reverse both return a new wait of
 * the same length.
 */
#include "engine/core/DelayTime.h"

namespace reef {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const {
    return create(getDuration());
}

DelayTime* DelayTime::reverse() const {
    return create(getDuration());
}

}  // namespace reef
