#pragma once

#include "tools/assetgen/Rgba.h"

namespace assetgen {

// The colours of the cove: deep water, sand, coral and the gold of the stars.
class Palette {
public:
    static const Rgba DEEP_WATER;
    static const Rgba MID_WATER;
    static const Rgba SHALLOW_WATER;
    static const Rgba FOAM;
    static const Rgba SAND;
    static const Rgba SAND_DARK;
    static const Rgba ROCK;
    static const Rgba ROCK_DARK;
    static const Rgba CORAL;
    static const Rgba KELP;
    static const Rgba GOLD;
    static const Rgba GOLD_DARK;
    static const Rgba INK;
    static const Rgba BUTTON;
    static const Rgba BUTTON_ALT;
    static const Rgba OUTLINE;
    static const Rgba WHITE;
};

}  // namespace assetgen
