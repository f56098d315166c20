#pragma once

#include <cairo.h>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

// The undersea cove that every backdrop is made of: water, light, sand, rocks, kelp, bubbles.
class Scenery {
public:
    // Deep water fading up to a lit surface, with light rays from above.
    static void water(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom);
    static void lightRays(cairo_t* cr, double w, double h, unsigned seed, double strength);
    // A sandy floor whose top edge undulates around y.
    static void sandFloor(cairo_t* cr, double w, double h, double y, unsigned seed);
    static void rock(cairo_t* cr, double cx, double baseY, double width, double height,
                     const Rgba& color, unsigned seed);
    static void kelp(cairo_t* cr, double x, double baseY, double height, double sway,
                     const Rgba& color);
    static void coral(cairo_t* cr, double x, double baseY, double size, const Rgba& color,
                      unsigned seed);
    static void risingBubbles(cairo_t* cr, double w, double h, int count, unsigned seed,
                              double alpha);
    // A full-screen backdrop: water, rays, floor, rocks, kelp and bubbles.
    static void cove(cairo_t* cr, double w, double h, unsigned seed, const Rgba& top,
                     const Rgba& bottom);
};

}  // namespace assetgen
