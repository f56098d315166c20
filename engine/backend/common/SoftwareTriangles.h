#pragma once

#include <SDL.h>

#include <vector>

namespace reef {

// Readies textured triangles for SDL's software rasteriser, which the headless backend always
// uses and a window uses on a machine without a GPU driver. Two of its habits would show the
// player a wrong picture:
// - it finds a pixel's texel through the product of the last corner's texel and twice the
//   triangle's area in half pixels, kept in 32 bits; on a big triangle cut from far inside a
//   sheet (the menu's full-screen background) that product wraps, and the triangle shows the
//   wrong part of the sheet or reads past its end;
// - it draws an axis-aligned pair of triangles as a plain copy, which gets a picture turned by
//   a quarter wrong.
class SoftwareTriangles {
public:
    // Appends `triangles` (a list of whole triangles) to `out`, each turned to end at a corner
    // the rasteriser can take, cut into smaller like triangles where no corner can, and nudged
    // off the copy path when its picture is turned. A piece the cuts cannot save is left out
    // rather than read outside the texture.
    static void prepare(const std::vector<SDL_Vertex>& triangles, int textureWide, int textureHigh,
                        std::vector<SDL_Vertex>& out);

    // Cuts per side at most: a full-screen quad of a 4096 pixel sheet in a 4K window needs 16.
    static constexpr int MAX_CUTS = 64;
    // The rasteriser keeps corners in half pixels: 4 units of its area per square pixel.
    static constexpr double AREA_UNITS_PER_SQUARE_PIXEL = 4.0;
    // Below 2^31, with room for the rasteriser rounding corners to its half-pixel grid.
    static constexpr double PRODUCT_LIMIT = 2.0e9;
    // Moving one corner by a hundredth of a pixel keeps a turned picture off the copy path,
    // which maps it wrongly; no pixel centre moves.
    static constexpr float TURNED_PICTURE_NUDGE = 0.01f;
};

}  // namespace reef
