#include "engine/core/EventListenerKeyboard.h"

namespace reef {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

void EventListenerKeyboard::clearCallbacks() {
    onKeyPressed = nullptr;
    onKeyReleased = nullptr;
}

}  // namespace reef
