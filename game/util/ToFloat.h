#pragma once

// Layout numbers are whole design pixels; the scene graph places nodes in floats.
inline float toFloat(int v) {
    return static_cast<float>(v);
}
