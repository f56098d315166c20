/*
 * Creates autoreleased focus listeners and drops both callbacks together, which releases the
 * objects they captured.
 */
#include "engine/core/EventListenerFocus.h"

namespace reef {

EventListenerFocus* EventListenerFocus::create() {
    auto* listener = new EventListenerFocus();
    return autoreleased(listener);
}

void EventListenerFocus::clearCallbacks() {
    onFocusLost = nullptr;
    onFocusGained = nullptr;
}

}  // namespace reef
