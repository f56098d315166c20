#include "engine/backend/common/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace reef {

namespace {

struct Texels {
    double wide;
    double high;
};

double twiceAreaInPixels(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const double e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
    const double e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
    return std::fabs(e1x * e2y - e1y * e2x);
}

double areaUnits(const SDL_Vertex* corners) {
    return twiceAreaInPixels(corners[0], corners[1], corners[2]) *
           SoftwareTriangles::AREA_UNITS_PER_SQUARE_PIXEL;
}

// How far into the texture a corner reaches, in texels: what the rasteriser multiplies by the
// area for the triangle's last corner.
double texelReach(const SDL_Vertex& corner, Texels texels) {
    return std::max(std::fabs(corner.tex_coord.x * texels.wide),
                    std::fabs(corner.tex_coord.y * texels.high));
}

// The corner to draw last, or -1 when none keeps the rasteriser's product in range.
int safeLastCorner(const SDL_Vertex* corners, Texels texels) {
    const double area = areaUnits(corners);
    int best = -1;
    double bestReach = 0.0;
    for (int i = 0; i < 3; ++i) {
        const double reach = texelReach(corners[i], texels);
        if (best < 0 || reach < bestReach) {
            best = i;
            bestReach = reach;
        }
    }
    return bestReach * area < SoftwareTriangles::PRODUCT_LIMIT ? best : -1;
}

// True when the picture's u runs more along the screen's y than its x: the triangle shows the
// picture turned by about a quarter.
bool isPictureTurned(const SDL_Vertex* corners) {
    const SDL_Vertex &a = corners[0], &b = corners[1], &c = corners[2];
    const float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
    const float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
    const float det = e1x * e2y - e1y * e2x;
    if (det == 0.0f) return false;
    const float f1 = b.tex_coord.x - a.tex_coord.x;
    const float f2 = c.tex_coord.x - a.tex_coord.x;
    const float duDx = (f1 * e2y - f2 * e1y) / det;
    const float duDy = (f2 * e1x - f1 * e2x) / det;
    return std::fabs(duDy) > std::fabs(duDx);
}

bool samePlace(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

// A quad's two halves share its diagonal: the first's corners 0 and 2 are the second's 0 and 1.
bool isQuadPair(const SDL_Vertex* first, const SDL_Vertex* second) {
    return samePlace(first[0], second[0]) && samePlace(first[2], second[1]);
}

// Turning the corners keeps the triangle's winding and its picture.
void emitTurned(const SDL_Vertex* corners, int last, std::vector<SDL_Vertex>& out) {
    for (int i = 1; i <= 3; ++i) out.push_back(corners[(last + i) % 3]);
}

// The point at (i/n, j/n) of the triangle's two sides from corner 0. The sides are walked from
// corner 0 in double precision, so a quad's two halves, which share corner 0 and the diagonal,
// place the diagonal's points identically and meet without a crack.
SDL_Vertex gridPoint(const SDL_Vertex* c, int i, int j, int n) {
    const double s = static_cast<double>(i) / n, t = static_cast<double>(j) / n;
    auto mix = [&](double v0, double v1, double v2) { return v0 + (v1 - v0) * s + (v2 - v0) * t; };
    auto channel = [&](Uint8 v0, Uint8 v1, Uint8 v2) {
        return static_cast<Uint8>(std::clamp(std::lround(mix(v0, v1, v2)), 0L, 255L));
    };
    return SDL_Vertex{
        SDL_FPoint{static_cast<float>(mix(c[0].position.x, c[1].position.x, c[2].position.x)),
                   static_cast<float>(mix(c[0].position.y, c[1].position.y, c[2].position.y))},
        SDL_Color{channel(c[0].color.r, c[1].color.r, c[2].color.r),
                  channel(c[0].color.g, c[1].color.g, c[2].color.g),
                  channel(c[0].color.b, c[1].color.b, c[2].color.b),
                  channel(c[0].color.a, c[1].color.a, c[2].color.a)},
        SDL_FPoint{static_cast<float>(mix(c[0].tex_coord.x, c[1].tex_coord.x, c[2].tex_coord.x)),
                   static_cast<float>(mix(c[0].tex_coord.y, c[1].tex_coord.y, c[2].tex_coord.y))}};
}

void emitPiece(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Texels texels,
               std::vector<SDL_Vertex>& out) {
    const SDL_Vertex piece[3] = {a, b, c};
    const int last = safeLastCorner(piece, texels);
    if (last >= 0) emitTurned(piece, last, out);
}

// Cuts the triangle into n x n like triangles, each drawn from its own safe corner.
void emitCut(const SDL_Vertex* corners, int n, Texels texels, std::vector<SDL_Vertex>& out) {
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i + j < n; ++i) {
            const SDL_Vertex p00 = gridPoint(corners, i, j, n);
            const SDL_Vertex p10 = gridPoint(corners, i + 1, j, n);
            const SDL_Vertex p01 = gridPoint(corners, i, j + 1, n);
            emitPiece(p00, p10, p01, texels, out);
            if (i + j + 1 < n) {
                emitPiece(p10, gridPoint(corners, i + 1, j + 1, n), p01, texels, out);
            }
        }
    }
}

// The cuts a triangle needs per side: a cut piece has 1/n^2 of its area and reaches no further
// into the texture than its farthest corner.
int cutsNeeded(const SDL_Vertex* corners, Texels texels) {
    double reach = 0.0;
    for (int i = 0; i < 3; ++i) reach = std::max(reach, texelReach(corners[i], texels));
    const double product = reach * areaUnits(corners);
    int n = 1;
    while (n < SoftwareTriangles::MAX_CUTS &&
           product / (double(n) * n) >= SoftwareTriangles::PRODUCT_LIMIT) {
        n *= 2;
    }
    return n;
}

// One triangle, or a quad's two halves, which are cut alike so that their shared diagonal has
// the same points on both sides.
void prepareGroup(SDL_Vertex* triangles, int count, Texels texels, std::vector<SDL_Vertex>& out) {
    bool fits = true;
    for (int k = 0; k < count; ++k) {
        SDL_Vertex* corners = triangles + 3 * k;
        // Both halves of a quad map the picture alike and share corner 0: both move it alike.
        if (isPictureTurned(corners))
            corners[0].position.x += SoftwareTriangles::TURNED_PICTURE_NUDGE;
        fits = fits && safeLastCorner(corners, texels) >= 0;
    }
    if (fits) {
        for (int k = 0; k < count; ++k) {
            emitTurned(triangles + 3 * k, safeLastCorner(triangles + 3 * k, texels), out);
        }
        return;
    }
    int n = 1;
    for (int k = 0; k < count; ++k) n = std::max(n, cutsNeeded(triangles + 3 * k, texels));
    for (int k = 0; k < count; ++k) emitCut(triangles + 3 * k, n, texels, out);
}

}  // namespace

void SoftwareTriangles::prepare(const std::vector<SDL_Vertex>& triangles, int textureWide,
                                int textureHigh, std::vector<SDL_Vertex>& out) {
    const Texels texels{static_cast<double>(textureWide), static_cast<double>(textureHigh)};
    const size_t whole = triangles.size() - triangles.size() % 3;
    size_t i = 0;
    while (i < whole) {
        SDL_Vertex group[6];
        const bool pair = i + 6 <= whole && isQuadPair(&triangles[i], &triangles[i + 3]);
        const int count = pair ? 2 : 1;
        std::copy_n(&triangles[i], 3 * count, group);
        prepareGroup(group, count, texels, out);
        i += 3 * count;
    }
}

}  // namespace reef
