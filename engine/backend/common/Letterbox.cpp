/*
 * Works out the scale and place of the design area in a window and maps points both ways between
 * the two.
 */
#include "engine/backend/common/Letterbox.h"

#include <algorithm>

namespace reef {

Letterbox Letterbox::fit(Size window, Size design) {
    Letterbox box;
    box.designHeight = design.height;
    if (design.width <= 0.0f || design.height <= 0.0f || window.width <= 0.0f ||
        window.height <= 0.0f) {
        // A window with no area (minimised) shows nothing; keep the mapping finite.
        box.viewport = Rect(0.0f, 0.0f, design.width, design.height);
        // scale keeps its initial 1, so windowToDesign() does not divide by zero.
        return box;
    }
    // The tighter side decides: a 640x1136 design in a 1280x1136 window gets min(2, 1) = 1 and
    // 320-pixel bars left and right.
    box.scale = std::min(window.width / design.width, window.height / design.height);
    const Size shown = design * box.scale;
    box.viewport = Rect(
        Vec2((window.width - shown.width) * 0.5f, (window.height - shown.height) * 0.5f), shown);
    return box;
}

Vec2 Letterbox::windowToDesign(Vec2 windowPoint) const {
    const Vec2 inView = (windowPoint - viewport.origin) / scale;
    return Vec2(inView.x, designHeight - inView.y);
}

Vec2 Letterbox::designToWindow(Vec2 designPoint) const {
    return viewport.origin + Vec2(designPoint.x, designHeight - designPoint.y) * scale;
}

}  // namespace reef
