/*
 * Creates controller listeners that come back autoreleased, and empties all five callbacks
 * together so that whatever they captured is let go.
 */
#include "engine/core/EventListenerController.h"

namespace reef {

EventListenerController* EventListenerController::create() {
    auto* listener = new EventListenerController();
    return autoreleased(listener);
}

void EventListenerController::clearCallbacks() {
    onButtonPressed = nullptr;
    onButtonReleased = nullptr;
    onAxisMoved = nullptr;
    onConnected = nullptr;
    onDisconnected = nullptr;
}

}  // namespace reef
