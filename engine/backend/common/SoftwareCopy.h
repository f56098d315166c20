#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/common/SoftwareQuad.h"
#include "engine/core/DrawList.h"

namespace reef {

// Copies upright rectangles of a 32-bit picture straight into a 32-bit canvas, tinted, faded,
// flipped and scaled (nearest pixel), blended normally or additively the way SDL's software
// renderer blends. SDL's own blitters have fast paths only for pictures copied unchanged: a
// faded score glyph or a swelling praise word cost them ten times as much per pixel, and in a
// window smaller than the design area every copy is scaled.
class SoftwareCopy {
public:
    // Draws `quad` of `picture` into `canvas`, inside `clip`; false (nothing drawn) when either
    // surface is not 32 bits a pixel. An `opaque` picture has no pixel that lets what lies
    // below show through.
    bool draw(const SDL_Surface& picture, const SoftwareQuad& quad, BlendMode blend,
              SDL_Surface& canvas, const SDL_Rect& clip, bool opaque = false);

    // The canvas pixels [start, start + length) a destination from `position` over `size`
    // covers, as draw() rounds it.
    static void rounded(float position, float size, int& start, int& length);
    // `source` of a 32-bit picture scaled to `width` × `height` by the nearest pixel, exactly
    // as draw() would copy it there; null when the picture is not 32-bit or on failure.
    static SDL_Surface* scaled(const SDL_Surface& picture, const SDL_Rect& source, int width,
                               int height);

private:
    std::vector<int> columns;  // the picture column of each canvas column, reused
};

}  // namespace reef
