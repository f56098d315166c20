#include "engine/backend/common/SdlDrawListRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

SDL_Rect roundedRect(const Rect& rect) {
    const int left = static_cast<int>(std::lround(rect.getMinX()));
    const int top = static_cast<int>(std::lround(rect.getMinY()));
    const int right = static_cast<int>(std::lround(rect.getMaxX()));
    const int bottom = static_cast<int>(std::lround(rect.getMaxY()));
    return SDL_Rect{left, top, right - left, bottom - top};
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL_image keeps one global state; the renderers of several backends share it.
int imageUsers = 0;

// SDL's software renderer draws an axis-aligned textured quad as a plain copy, and gets the
// picture wrong when the quad is a quarter turn of it (a sprite under a parent turned by 90
// degrees). Moving one corner by a hundredth of a pixel keeps it on the triangle path, which
// maps the picture right; no pixel centre moves.
constexpr float SOFTWARE_QUAD_NUDGE = 0.01f;

// True when the picture's u runs more along the screen's y than its x: the triangle shows the
// picture turned by about a quarter.
bool isPictureTurned(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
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

// SDL's software triangle filler works in 32-bit integers: a triangle whose area times the
// texture's size passes this limit reads outside the picture (a full-screen background of a
// large sheet shows a slice of the sheet or crashes). Such triangles are drawn in quarters.
constexpr double SOFTWARE_TRIANGLE_LIMIT = double(1 << 28);

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 p, Uint8 q) { return Uint8((int(p) + int(q) + 1) / 2); };
    return SDL_Vertex{
        SDL_FPoint{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
        SDL_Color{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                  mix(a.color.a, b.color.a)},
        SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Appends the triangle, cut at its edge midpoints until each piece is small enough.
void appendSmallTriangles(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                          double textureSide, std::vector<SDL_Vertex>& out) {
    const double area = std::fabs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                  double(b.position.y - a.position.y) * (c.position.x - a.position.x));
    if (area * textureSide <= SOFTWARE_TRIANGLE_LIMIT) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    appendSmallTriangles(a, ab, ca, textureSide, out);
    appendSmallTriangles(ab, b, bc, textureSide, out);
    appendSmallTriangles(ca, bc, c, textureSide, out);
    appendSmallTriangles(ab, bc, ca, textureSide, out);
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer) : renderer(renderer) {
    if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    SDL_RendererInfo info;
    software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& entry : textures) SDL_DestroyTexture(entry.second);
    if (--imageUsers == 0) IMG_Quit();
}

TextureHandle SdlDrawListRenderer::loadTexture(const std::string& fullPath, int& pixelsWide,
                                               int& pixelsHigh) {
    SurfacePtr surface(IMG_Load(fullPath.c_str()));
    if (!surface) {
        log("[backend] cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
        return 0;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface.get());
    if (texture == nullptr) {
        log("[backend] cannot make a texture of %s: %s", fullPath.c_str(), SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pixelsWide = surface->w;
    pixelsHigh = surface->h;
    const TextureHandle handle = nextTexture++;
    textures[handle] = texture;
    return handle;
}

void SdlDrawListRenderer::releaseTexture(TextureHandle texture) {
    auto found = textures.find(texture);
    if (found == textures.end()) return;
    SDL_DestroyTexture(found->second);
    textures.erase(found);
}

void SdlDrawListRenderer::draw(const DrawList& drawList, Size output) {
    const Letterbox box =
        Letterbox::fit(output, Size(Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT));
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect view = roundedRect(box.getViewport());
    const Color4B clear = drawList.clearColor;
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer, &view);
    // What lies outside the design area stays in the bars' black, as on a phone's screen edge.
    SDL_RenderSetClipRect(renderer, &view);
    for (const DrawBatch& batch : drawList.batches) drawBatch(batch, box);
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlDrawListRenderer::drawBatch(const DrawBatch& batch, const Letterbox& box) {
    if (batch.vertices.empty()) return;
    SDL_Texture* texture = nullptr;
    if (batch.texture != 0) {
        auto found = textures.find(batch.texture);
        if (found == textures.end()) return;  // released already: nothing to show
        texture = found->second;
        SDL_SetTextureBlendMode(texture, sdlBlend(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, sdlBlend(batch.blend));
    }
    scratch.resize(batch.vertices.size());
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        const Vertex& from = batch.vertices[i];
        const Vec2 at = box.designToWindow(from.pos);
        scratch[i] = SDL_Vertex{SDL_FPoint{at.x, at.y},
                                SDL_Color{from.color.r, from.color.g, from.color.b, from.color.a},
                                SDL_FPoint{from.uv.x, from.uv.y}};
    }
    scratch.resize(scratch.size() - scratch.size() % 3);
    if (software && texture != nullptr) fitSoftwareRenderer(texture);
    SDL_RenderGeometry(renderer, texture, scratch.data(), static_cast<int>(scratch.size()),
                       nullptr, 0);
}

void SdlDrawListRenderer::fitSoftwareRenderer(SDL_Texture* texture) {
    int wide = 0;
    int high = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &wide, &high);
    const double side = std::max(wide, high);
    pieces.clear();
    for (size_t i = 0; i + 2 < scratch.size(); i += 3) {
        appendSmallTriangles(scratch[i], scratch[i + 1], scratch[i + 2], side, pieces);
    }
    scratch.swap(pieces);
    for (size_t i = 0; i + 2 < scratch.size(); i += 3) {
        if (isPictureTurned(scratch[i], scratch[i + 1], scratch[i + 2])) {
            scratch[i].position.x += SOFTWARE_QUAD_NUDGE;
        }
    }
}

SurfacePtr SdlDrawListRenderer::capture(Size output) const {
    const int width = static_cast<int>(output.width);
    const int height = static_cast<int>(output.height);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                             surface->pitch) != 0) {
        log("[backend] cannot read the frame's pixels: %s", SDL_GetError());
        return nullptr;
    }
    return surface;
}

bool SdlDrawListRenderer::savePng(const std::string& path, Size output) const {
    SurfacePtr surface = capture(output);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log("[backend] cannot write the screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace reef
