#pragma once

namespace reef {

/// Keys the game reacts to. The back key of a phone is KEY_BACK; the desktop maps Escape and
/// Backspace to it as well as reporting them by their own names.
enum class KeyCode {
    KEY_NONE,
    KEY_BACK,
    KEY_ESCAPE,
    KEY_BACKSPACE,
    KEY_SPACE,
    KEY_ENTER,
    KEY_TAB,
    KEY_LEFT_ARROW,
    KEY_RIGHT_ARROW,
    KEY_UP_ARROW,
    KEY_DOWN_ARROW,
    KEY_MENU,
    KEY_P,
    KEY_Q,
    KEY_R,
    KEY_S,
};

}  // namespace reef
