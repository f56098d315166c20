/*
 * Creates autoreleased key listeners and drops both callbacks together, which releases the objects
 * they captured.
 */
#include "engine/core/EventListenerKeyboard.h"

namespace reef {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    return autoreleased(listener);
}

void EventListenerKeyboard::clearCallbacks() {
    onKeyPressed = nullptr;
    onKeyReleased = nullptr;
}

}  // namespace reef
