/*
 * Tracks one touch; its three locations start out equal, so the delta is zero until moveTo is
 * first called.
 */
#include "engine/core/Touch.h"

namespace reef {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* touch = new Touch();
    touch->id = id;
    touch->location = location;
    touch->previousLocation = location;
    touch->startLocation = location;
    return autoreleased(touch);
}

void Touch::moveTo(const Vec2& newLocation) {
    previousLocation = location;
    location = newLocation;
}

}  // namespace reef
