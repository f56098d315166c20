#pragma once

#include "engine/core/Types.h"

namespace reef {

// How the 640x1136 design area sits in a window: scaled uniformly so that all of it shows,
// centred, with bars on the two sides that the window has to spare. Window pixels have y down
// from the top-left; design points have y up from the bottom-left.
class Letterbox {
public:
    static Letterbox fit(Size window, Size design);

    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;

    float getScale() const { return scale; }
    // The design area in window pixels (origin = its top-left corner).
    Rect getViewport() const { return viewport; }

private:
    float scale = 1.0f;
    Rect viewport;
    float designHeight = 0.0f;
};

}  // namespace reef
