/*
 * Creates autoreleased touch listeners, drops their callbacks, and answers which touches they
 * follow. Clearing the callbacks leaves the claimed touch ids in place.
 */
#include "engine/core/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace reef {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    return autoreleased(listener);
}

void EventListenerTouchOneByOne::clearCallbacks() {
    onTouchBegan = nullptr;
    onTouchMoved = nullptr;
    onTouchEnded = nullptr;
    onTouchCancelled = nullptr;
}

// An id that was never accepted simply isn't found.
bool EventListenerTouchOneByOne::isClaiming(int touchId) const {
    return std::find(claimedTouches.begin(), claimedTouches.end(), touchId) != claimedTouches.end();
}

}  // namespace reef
