#pragma once

#include <cstdint>

namespace reef {

/// Keys the game reacts to. The back key of a phone is KEY_BACK; on the desktop, Escape and
/// Backspace arrive as KEY_BACK too.
enum class KeyCode {
    KEY_NONE,
    KEY_BACK,
    KEY_SPACE,
    KEY_ENTER,
    KEY_TAB,
    KEY_LEFT_ARROW,
    KEY_RIGHT_ARROW,
    KEY_UP_ARROW,
    KEY_DOWN_ARROW,
    KEY_P,
    KEY_M,
};

/// Modifier keys held with a key, as bits of InputEvent::modifiers.
enum KeyModifiers : int32_t {
    MODIFIER_NONE = 0,
    MODIFIER_SHIFT = 1,
    MODIFIER_ALT = 2,
    MODIFIER_CTRL = 4,
};

}  // namespace reef
