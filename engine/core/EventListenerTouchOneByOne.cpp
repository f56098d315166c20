#include "engine/core/EventListenerTouchOneByOne.h"

namespace reef {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

void EventListenerTouchOneByOne::clearCallbacks() {
    onTouchBegan = nullptr;
    onTouchMoved = nullptr;
    onTouchEnded = nullptr;
    onTouchCancelled = nullptr;
}

}  // namespace reef
