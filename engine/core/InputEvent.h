#pragma once

#include "engine/core/ControllerButtons.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Types.h"

namespace reef {

/// One input happening as the backend reports it, already in design coordinates (y up).
struct InputEvent {
    enum class Type {
        TOUCH_BEGAN,
        TOUCH_MOVED,
        TOUCH_ENDED,
        TOUCH_CANCELLED,
        KEY_PRESSED,
        KEY_RELEASED,
        QUIT,
        PAD_BUTTON_PRESSED,
        PAD_BUTTON_RELEASED,
        PAD_AXIS_MOVED,
        PAD_CONNECTED,
        PAD_DISCONNECTED,
        FOCUS_LOST,
        FOCUS_GAINED,
    };
    Type type = Type::QUIT;
    int touchId = 0;
    Vec2 location = Vec2();
    KeyCode key = KeyCode::KEY_NONE;
    // KeyModifiers bits held with the key.
    int32_t modifiers = MODIFIER_NONE;
    // The pad of a pad event (the backend's number for it while it stays connected).
    int padId = 0;
    ControllerButtons button = ControllerButtons::NONE;
    ControllerAxes axis = ControllerAxes::NONE;
    float axisValue = 0.0f;

    static InputEvent touch(Type t, int id, Vec2 at) { return {t, id, at, KeyCode::KEY_NONE}; }
    static InputEvent keyEvent(Type t, KeyCode k, int32_t modifiers = MODIFIER_NONE) {
        return {t, 0, Vec2(), k, modifiers};
    }
    static InputEvent padButton(Type t, int pad, ControllerButtons b) {
        InputEvent event{t};
        event.padId = pad;
        event.button = b;
        return event;
    }
    static InputEvent padAxis(int pad, ControllerAxes a, float value) {
        InputEvent event{Type::PAD_AXIS_MOVED};
        event.padId = pad;
        event.axis = a;
        event.axisValue = value;
        return event;
    }
    // PAD_CONNECTED, PAD_DISCONNECTED, FOCUS_LOST, FOCUS_GAINED.
    static InputEvent plain(Type t, int pad = 0) {
        InputEvent event{t};
        event.padId = pad;
        return event;
    }
};

}  // namespace reef
