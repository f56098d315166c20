#pragma once

#include "tools/assetgen/Rgba.h"
#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// "bubbles": everything drawn inside the bubble batch, the bubbles of the eight colours, the
// special bubbles, the props they carry and the overlays and animations played on them.
class BubbleSheet {
public:
    static constexpr double BUBBLE_D = 64.0;
    static constexpr int COLOR_COUNT = 8;

    static SpriteSheet build();
    // The body colour of colour bubble index 0 to 7 ("a" to "h").
    static Rgba colorOf(int index);
    // The faint symbol every colour carries so that it can be told apart without its hue.
    static void symbolPath(cairo_t* cr, int index, double cx, double cy, double size);
};

}  // namespace assetgen
