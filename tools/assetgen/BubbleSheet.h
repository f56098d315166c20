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
    // Each colour's symbol: its size across and the width of its dark rim.
    static constexpr double SYMBOL_SIZE = 30.0;
    static constexpr double SYMBOL_RIM = 2.5;

    static SpriteSheet build();
    // The body colour of colour bubble index 0 to 7 ("a" to "h").
    static Rgba colorOf(int index);
    // The symbol every colour carries so that it can be told apart by shape alone: a shape of its
    // own for each colour, none of them the shape of a prop.
    static void symbolPath(cairo_t* cr, int index, double cx, double cy, double size);
};

}  // namespace assetgen
