/*
 * Unpacks and blends colours; each call returns a new value.
 */
#include "tools/assetgen/Rgba.h"

namespace assetgen {

Rgba Rgba::hex(unsigned rgb, double alpha) {
    return Rgba{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
}

// At t = 0 this is the colour itself, at t = 1 the other; t is not clamped.
Rgba Rgba::mix(const Rgba& other, double t) const {
    return Rgba{r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t,
                a + (other.a - a) * t};
}

// White takes this colour's alpha, so opacity stays unchanged.
Rgba Rgba::lighter(double t) const {
    return mix(Rgba{1.0, 1.0, 1.0, a}, t);
}

Rgba Rgba::darker(double t) const {
    return mix(Rgba{0.0, 0.0, 0.0, a}, t);
}

Rgba Rgba::withAlpha(double alpha) const {
    return Rgba{r, g, b, alpha};
}

}  // namespace assetgen
