#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace reef {

/// Key presses and releases (the back key among them); the event tells the modifier keys held
/// (Event::getModifiers). A press no listener stops goes on to the menus' focus (MenuFocus).
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
    void clearCallbacks() override;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace reef
