#pragma once

#include <SDL.h>

namespace reef {

// An upright rectangle of a draw list (two triangles in DrawList::addQuad order, one colour,
// picture not turned) that SDL's software renderer can draw as a rectangle copy. Its triangle
// rasteriser costs about ten times as much per pixel as a copy, and SDL does not see on its
// own that the two triangles make a rectangle.
struct SoftwareQuad {
    SDL_FRect destination{};  // window pixels
    SDL_Rect source{};        // texture pixels; unused for a plain colour
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};

    // Reads six vertices; false when they are not such a rectangle. A texture of 0 × 0 pixels
    // reads a plain colour quad.
    static bool read(const SDL_Vertex* six, int textureWidth, int textureHeight, SoftwareQuad& out);
};

}  // namespace reef
