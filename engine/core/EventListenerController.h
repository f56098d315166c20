#pragma once

#include <functional>

#include "engine/core/ControllerButtons.h"
#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace reef {

/// Game pads: buttons, sticks, and pads coming and going. A button no listener stops goes on
/// as its key (EventDispatcher::keyForButton), so screens that know only keys answer pads too.
class EventListenerController : public EventListener {
public:
    static EventListenerController* create();

    std::function<void(ControllerButtons, Event*)> onButtonPressed;
    std::function<void(ControllerButtons, Event*)> onButtonReleased;
    std::function<void(ControllerAxes, float, Event*)> onAxisMoved;
    std::function<void(int, Event*)> onConnected;
    std::function<void(int, Event*)> onDisconnected;
    void clearCallbacks() override;

private:
    EventListenerController() : EventListener(Type::CONTROLLER) {}
};

}  // namespace reef
