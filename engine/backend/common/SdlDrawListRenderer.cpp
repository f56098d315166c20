#include "engine/backend/common/SdlDrawListRenderer.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/backend/common/SoftwareTriangles.h"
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

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, PictureLoading loading)
    : renderer(renderer), loading(loading) {
    if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    SDL_RendererInfo info;
    software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    for (auto& entry : textures) {
        if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
    }
    if (--imageUsers == 0) IMG_Quit();
}

TextureHandle SdlDrawListRenderer::loadTexture(const std::string& fullPath, int& pixelsWide,
                                               int& pixelsHigh) {
    if (loading == PictureLoading::SHARED_ON_FIRST_DRAW) {
        DecodedPictures::Picture picture = DecodedPictures::load(fullPath);
        if (!picture) {
            log("[backend] cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
            return 0;
        }
        return remember(LoadedTexture{nullptr, picture->w, picture->h, picture, fullPath}, pixelsWide,
                        pixelsHigh);
    }
    SurfacePtr surface(IMG_Load(fullPath.c_str()));
    if (!surface) {
        log("[backend] cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
        return 0;
    }
    SDL_Texture* texture = makeTexture(surface.get(), fullPath);
    if (texture == nullptr) return 0;
    return remember(LoadedTexture{texture, surface->w, surface->h, nullptr, fullPath}, pixelsWide,
                    pixelsHigh);
}

SDL_Texture* SdlDrawListRenderer::makeTexture(SDL_Surface* pixels,
                                              const std::string& fullPath) const {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels);
    if (texture == nullptr) {
        log("[backend] cannot make a texture of %s: %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

SDL_Texture* SdlDrawListRenderer::textureOf(LoadedTexture& loaded) const {
    if (loaded.texture == nullptr && loaded.waiting) {
        loaded.texture = makeTexture(loaded.waiting.get(), loaded.source);
        loaded.waiting.reset();
    }
    return loaded.texture;
}

TextureHandle SdlDrawListRenderer::remember(const LoadedTexture& loaded, int& pixelsWide,
                                            int& pixelsHigh) {
    pixelsWide = loaded.wide;
    pixelsHigh = loaded.high;
    const TextureHandle handle = nextTexture++;
    textures[handle] = loaded;
    return handle;
}

void SdlDrawListRenderer::releaseTexture(TextureHandle texture) {
    auto found = textures.find(texture);
    if (found == textures.end()) return;
    if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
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
    const LoadedTexture* texture = nullptr;
    if (batch.texture != 0) {
        auto found = textures.find(batch.texture);
        if (found == textures.end()) return;  // released already: nothing to show
        texture = &found->second;
        if (textureOf(found->second) == nullptr) return;
        SDL_SetTextureBlendMode(texture->texture, sdlBlend(batch.blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer, sdlBlend(batch.blend));
    }
    const size_t whole = batch.vertices.size() - batch.vertices.size() % 3;
    scratch.resize(whole);
    for (size_t i = 0; i < whole; ++i) {
        const Vertex& from = batch.vertices[i];
        const Vec2 at = box.designToWindow(from.pos);
        scratch[i] = SDL_Vertex{SDL_FPoint{at.x, at.y},
                                SDL_Color{from.color.r, from.color.g, from.color.b, from.color.a},
                                SDL_FPoint{from.uv.x, from.uv.y}};
    }
    if (texture == nullptr) return submit(nullptr, scratch);
    if (!software) return submit(texture->texture, scratch);
    prepared.clear();
    SoftwareTriangles::prepare(scratch, texture->wide, texture->high, prepared);
    submit(texture->texture, prepared);
}

void SdlDrawListRenderer::submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles) {
    SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()),
                       nullptr, 0);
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
