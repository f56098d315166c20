#pragma once

#include <cstdint>

namespace reef {

/// The buttons of a game pad, named by their place on the usual layout (A at the bottom of the
/// four face buttons).
enum class ControllerButtons : int32_t {
    NONE,
    A,
    B,
    X,
    Y,
    START,
    SELECT,
    LEFT_SHOULDER,
    RIGHT_SHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
};

/// The sticks of a game pad; a value runs from -1 (left, up) to 1 (right, down).
enum class ControllerAxes : int32_t {
    NONE,
    LEFT_X,
    LEFT_Y,
    RIGHT_X,
    RIGHT_Y,
};

}  // namespace reef
