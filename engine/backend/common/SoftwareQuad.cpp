/*
 * Recognises six vertices that form an upright, single-coloured rectangle and reduces them to a
 * source rectangle, a destination rectangle, a colour and flip flags. The shape and the colour are
 * tested first, then the texture coordinates, and the first test that fails ends the reading. The
 * output is filled in along the way, so its contents count only when read() returns true.
 */
#include "engine/backend/common/SoftwareQuad.h"

#include <algorithm>
#include <cmath>

namespace reef {

namespace {

bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) {
    return a.x == b.x && a.y == b.y;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return samePoint(a.position, b.position) && samePoint(a.tex_coord, b.tex_coord) &&
           sameColor(a.color, b.color);
}

// Texture pixels of a span of texture coordinates; false unless it lands on whole pixels,
// where a copy samples what the triangles would.
bool wholePixels(float from, float to, int size, int& start, int& length) {
    // The smaller end is taken as the start, so a mirrored span gives the same pixels as a plain
    // one; read() works out the direction separately. With size 128, both 0.25 to 0.75 and 0.75 to
    // 0.25 give start 32 and length 64.
    const float low = std::min(from, to) * static_cast<float>(size);
    const float high = std::max(from, to) * static_cast<float>(size);
    start = static_cast<int>(std::lround(low));
    length = static_cast<int>(std::lround(high)) - start;
    constexpr float TOLERANCE = 0.01f;
    // An empty span is refused, and so is one that ends between pixels: an edge at 32.3 rounds to
    // 32, and the 0.3 left over exceeds the tolerance.
    return length > 0 && std::fabs(low - static_cast<float>(start)) < TOLERANCE &&
           std::fabs(high - static_cast<float>(start + length)) < TOLERANCE;
}

}  // namespace

bool SoftwareQuad::read(const SDL_Vertex* six, int textureWidth, int textureHeight,
                        SoftwareQuad& out) {
    const SDL_Vertex& bottomLeft = six[0];
    const SDL_Vertex& bottomRight = six[1];
    const SDL_Vertex& topRight = six[2];
    const SDL_Vertex& topLeft = six[5];
    // Corners 3 and 4 must repeat corners 0 and 2 exactly, in position, texture coordinate and
    // colour; otherwise the two triangles do not share one diagonal.
    if (!sameVertex(six[3], bottomLeft) || !sameVertex(six[4], topRight)) return false;
    if (!sameColor(bottomLeft.color, bottomRight.color) ||
        !sameColor(bottomLeft.color, topRight.color) || !sameColor(bottomLeft.color, topLeft.color))
        return false;
    const SDL_FPoint bl = bottomLeft.position, br = bottomRight.position;
    const SDL_FPoint tr = topRight.position, tl = topLeft.position;
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) return false;
    if (bl.x == br.x || bl.y == tl.y) return false;
    const SDL_FPoint uvBl = bottomLeft.tex_coord, uvBr = bottomRight.tex_coord;
    const SDL_FPoint uvTr = topRight.tex_coord, uvTl = topLeft.tex_coord;
    // Each coordinate may change along one side only. A picture turned by a quarter has u changing
    // up the side, which no flip can express, so it is refused here.
    if (uvBl.y != uvBr.y || uvTl.y != uvTr.y || uvBl.x != uvTl.x || uvBr.x != uvTr.x) return false;

    out.destination = SDL_FRect{std::min(bl.x, br.x), std::min(bl.y, tl.y), std::fabs(br.x - bl.x),
                                std::fabs(bl.y - tl.y)};
    out.color = bottomLeft.color;
    out.flip = SDL_FLIP_NONE;
    // A plain colour leaves out.source as it was.
    if (textureWidth == 0 && textureHeight == 0) return true;
    if (!wholePixels(uvBl.x, uvBr.x, textureWidth, out.source.x, out.source.w) ||
        !wholePixels(uvTl.y, uvBl.y, textureHeight, out.source.y, out.source.h))
        return false;
    // The picture runs left to right and top to bottom unless the corners say otherwise.
    const bool mirroredX = (uvBr.x > uvBl.x) != (br.x > bl.x);
    // Only a disagreement between texture and screen direction counts as a flip. With v running
    // from 1 at the top to 0 at the bottom, and the bottom corner at y 100 below the top at 20,
    // the test is false != true: flipped. If the screen corners are swapped as well, the two
    // reversals cancel.
    const bool mirroredY = (uvBl.y > uvTl.y) != (bl.y > tl.y);
    out.flip = static_cast<SDL_RendererFlip>((mirroredX ? SDL_FLIP_HORIZONTAL : 0) |
                                             (mirroredY ? SDL_FLIP_VERTICAL : 0));
    return true;
}

}  // namespace reef
