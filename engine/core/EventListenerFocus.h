#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"

namespace reef {

/// The game's window losing and regaining the player's attention (another window in front).
class EventListenerFocus : public EventListener {
public:
    static EventListenerFocus* create();

    std::function<void(Event*)> onFocusLost;
    std::function<void(Event*)> onFocusGained;
    void clearCallbacks() override;

private:
    EventListenerFocus() : EventListener(Type::FOCUS) {}
};

}  // namespace reef
