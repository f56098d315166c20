#pragma once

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
        QUIT
    };
    Type type = Type::QUIT;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::KEY_NONE;

    static InputEvent touch(Type t, int id, Vec2 at) { return {t, id, at, KeyCode::KEY_NONE}; }
    static InputEvent keyEvent(Type t, KeyCode k) { return {t, 0, Vec2(), k}; }
};

}  // namespace reef
