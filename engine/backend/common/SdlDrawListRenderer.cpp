/*
 * Draws a DrawList through an SDL_Renderer and owns the textures this takes, each under a handle.
 * loadTexture() and adoptTexture() register pictures; draw() fits the design area into the output,
 * blackens the bars and sends the batches to drawBatch() in list order. A GPU gets the triangles
 * as they are, while in software drawSoftware() picks out rectangles that can be copied and leaves
 * the rest as triangles. draw() sets clip, which the steps below it read, and scratch, run and
 * prepared are buffers reused from batch to batch, so draws must not overlap.
 */
#include "engine/backend/common/SdlDrawListRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/backend/common/ChannelOrder.h"
#include "engine/backend/common/SoftwareTriangles.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

// Rounds the edges rather than the size, so two rectangles that share an edge still meet without a
// gap or an overlap.
SDL_Rect roundedRect(const Rect& rect) {
    const int left = static_cast<int>(std::lround(rect.getMinX()));
    const int top = static_cast<int>(std::lround(rect.getMinY()));
    const int right = static_cast<int>(std::lround(rect.getMaxX()));
    const int bottom = static_cast<int>(std::lround(rect.getMaxY()));
    return SDL_Rect{left, top, right - left, bottom - top};
}

SDL_Vertex windowVertex(const Vertex& from, const Letterbox& box) {
    const Vec2 at = box.designToWindow(from.pos);
    return SDL_Vertex{SDL_FPoint{at.x, at.y},
                      SDL_Color{from.color.r, from.color.g, from.color.b, from.color.a},
                      SDL_FPoint{from.uv.x, from.uv.y}};
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL_image keeps one global state; the renderers of several backends share it.
int imageUsers = 0;

// True when no pixel lets what lies below show through, so the picture can be copied without
// blending. Only 32-bit pictures are looked at; others are taken as see-through.
bool isOpaque(SDL_Surface* surface) {
    // A colour key makes some pixels see-through without any alpha channel.
    if (SDL_HasColorKey(surface)) return false;
    const SDL_PixelFormat* format = surface->format;
    // Without alpha bits, pixels of three or four bytes hide what is below. Smaller ones, such as
    // palette indices, are taken as see-through.
    if (format->Amask == 0) return format->BytesPerPixel == 4 || format->BytesPerPixel == 3;
    if (format->BytesPerPixel != 4) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // One pixel below full alpha settles it, so only an opaque picture is scanned to its
            // end.
            if ((row[x] & format->Amask) != format->Amask) return false;
        }
    }
    return true;
}

}  // namespace

SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, PictureLoading loading)
    : renderer(renderer), loading(loading) {
    // The first renderer sets SDL_image up and the last one shuts it down. The count is a plain
    // int, so renderers must be made and destroyed on one thread.
    if (imageUsers++ == 0) IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, it is treated as a GPU one.
    software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawListRenderer::~SdlDrawListRenderer() {
    // The renderer itself is not destroyed here. It must still be alive at this point, since its
    // textures are.
    for (auto& entry : textures) {
        if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
    }
    if (--imageUsers == 0) IMG_Quit();
}

TextureHandle SdlDrawListRenderer::loadTexture(const std::string& fullPath, int& pixelsWide,
                                               int& pixelsHigh) {
    DecodedPictures::Picture picture = decode(fullPath);
    if (!picture) {
        logWarning("[backend] cannot load picture %s: %s", fullPath.c_str(), IMG_GetError());
        // 0 stands for no texture: drawBatch() draws such a batch in plain colours.
        return 0;
    }
    // The opacity scan reads the pixels, so it is done only in software, where copyQuad() and
    // hiddenByFirstPicture() make use of it.
    LoadedTexture loaded{nullptr, picture->w, picture->h,
                         picture, fullPath,   software && isOpaque(picture.get())};
    // A GPU gets its textures when the game loads them: the loading screen is there for it.
    if (!software && loading == PictureLoading::AT_ONCE && textureOf(loaded) == nullptr) return 0;
    return remember(loaded, pixelsWide, pixelsHigh);
}

DecodedPictures::Picture SdlDrawListRenderer::decode(const std::string& fullPath) const {
    // Only this mode goes through the shared cache; in the others the picture belongs to this
    // renderer alone.
    if (loading == PictureLoading::SHARED_ON_FIRST_DRAW) return DecodedPictures::load(fullPath);
    return DecodedPictures::decodeOnce(fullPath);
}

SDL_Texture* SdlDrawListRenderer::textureOf(LoadedTexture& loaded) const {
    // Covers both ends: a texture made earlier is returned, and after a failed attempt, which
    // drops the picture, the answer stays null.
    if (loaded.texture != nullptr || !loaded.picture) return loaded.texture;
    loaded.texture = SDL_CreateTextureFromSurface(renderer, loaded.picture.get());
    if (loaded.texture == nullptr) {
        logWarning("[backend] cannot make a texture of %s: %s", loaded.source.c_str(),
                   SDL_GetError());
        loaded.picture.reset();  // one log line, not one a frame
        return nullptr;
    }
    SDL_SetTextureScaleMode(loaded.texture, SDL_ScaleModeLinear);
    // A GPU draws from the texture alone, so the decoded pixels can go. In software they stay,
    // because copyQuad() reads them directly.
    if (!software) loaded.picture.reset();
    return loaded.texture;
}

SDL_Texture* SdlDrawListRenderer::readyTexture(LoadedTexture& loaded, BlendMode blend) const {
    SDL_Texture* texture = textureOf(loaded);
    // The blend mode belongs to the texture, and one texture may serve normal and additive
    // batches, so it is set before each use.
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    return texture;
}

// Takes the texture over in every case: it is destroyed when it cannot be queried, and otherwise
// lives until releaseTexture() or the destructor.
TextureHandle SdlDrawListRenderer::adoptTexture(SDL_Texture* texture, const std::string& source,
                                                int& pixelsWide, int& pixelsHigh) {
    int wide = 0;
    int high = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &wide, &high) != 0) {
        SDL_DestroyTexture(texture);
        return 0;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // There are no decoded pixels for an adopted texture, so it is drawn through SDL, never by the
    // direct copy.
    return remember(LoadedTexture{texture, wide, high, nullptr, source}, pixelsWide, pixelsHigh);
}

TextureHandle SdlDrawListRenderer::remember(const LoadedTexture& loaded, int& pixelsWide,
                                            int& pixelsHigh) {
    pixelsWide = loaded.wide;
    pixelsHigh = loaded.high;
    // Counts on without taking released handles back, so an old draw list cannot reach another
    // picture through one.
    const TextureHandle handle = nextTexture++;
    textures[handle] = loaded;
    return handle;
}

void SdlDrawListRenderer::releaseTexture(TextureHandle texture) {
    auto found = textures.find(texture);
    // A handle that is unknown or already released is ignored.
    if (found == textures.end()) return;
    if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
    textures.erase(found);
}

void SdlDrawListRenderer::draw(const DrawList& drawList, Size output, const SDL_Rect* region) {
    const Letterbox box =
        Letterbox::fit(output, Size(Director::DESIGN_WIDTH, Director::DESIGN_HEIGHT));
    const SDL_Rect whole{0, 0, static_cast<int>(output.width), static_cast<int>(output.height)};
    SDL_Rect area = whole;
    // A region outside the output leaves the frame untouched.
    if (region != nullptr && !SDL_IntersectRect(region, &whole, &area)) return;
    const SDL_Rect view = roundedRect(box.getViewport());
    // The part of the design area that lies in the region. outsideClip(), hiddenByFirstPicture()
    // and copyQuad() all work from this member, so it is set before any of them runs.
    const bool inside = SDL_IntersectRect(&view, &area, &clip);
    // What lies outside the design area stays in the bars' black, as on a phone's screen edge.
    if (!inside || !SDL_RectEquals(&clip, &area)) fillBlack(region != nullptr ? &area : nullptr);
    if (inside) {
        // Set after fillBlack(), which leaves a clip of its own behind.
        SDL_RenderSetClipRect(renderer, &clip);
        if (!hiddenByFirstPicture(drawList, box)) {
            const Color4B clear = drawList.clearColor;
            // Without blending the clear colour replaces the old pixels whatever its alpha is.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(renderer, &clip);
        }
        for (const DrawBatch& batch : drawList.batches) drawBatch(batch, box);
    }
    // The clip is state of the renderer and would otherwise cut off whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlDrawListRenderer::fillBlack(const SDL_Rect* area) {
    SDL_RenderSetClipRect(renderer, area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // A clear ignores the clip, so a region is filled instead.
    if (area == nullptr) {
        SDL_RenderClear(renderer);
    } else {
        SDL_RenderFillRect(renderer, area);
    }
}

// Whether the frame's first picture is opaque and covers the whole clip, as a screen's
// background does: in software, filling the clear colour under it would be a wasted pass over
// every pixel. Only the canvas copies are sure to cover each pixel of their rounded rectangle.
bool SdlDrawListRenderer::hiddenByFirstPicture(const DrawList& drawList, const Letterbox& box) {
    if (!software || canvas == nullptr || drawList.batches.empty()) return false;
    const DrawBatch& first = drawList.batches.front();
    // An additive picture lets the clear colour through, an untextured batch has no picture to
    // vouch for, and fewer than six vertices make no rectangle.
    if (first.texture == 0 || first.blend != BlendMode::NORMAL || first.vertices.size() < 6)
        return false;
    auto found = textures.find(first.texture);
    if (found == textures.end() || !found->second.opaque || !found->second.picture) return false;
    SDL_Vertex six[6];
    for (size_t i = 0; i < 6; ++i) six[i] = windowVertex(first.vertices[i], box);
    SoftwareQuad quad;
    // Vertices that do not read as a rectangle, or a picture faded by its colour's alpha, still
    // need the clear colour below them.
    if (!SoftwareQuad::read(six, found->second.wide, found->second.high, quad) ||
        quad.color.a != 255)
        return false;
    const Rect drawn(quad.destination.x, quad.destination.y, quad.destination.w,
                     quad.destination.h);
    const SDL_Rect covered = roundedRect(drawn);
    SDL_Rect both;
    // Clip and picture intersect to exactly the clip only when the picture contains it. A picture
    // at 0 to 640 hides a clip at 100 to 200, but not one at 600 to 700.
    return SDL_IntersectRect(&covered, &clip, &both) && SDL_RectEquals(&both, &clip);
}

void SdlDrawListRenderer::drawBatch(const DrawBatch& batch, const Letterbox& box) {
    if (batch.vertices.empty()) return;
    LoadedTexture* texture = nullptr;
    if (batch.texture != 0) {
        auto found = textures.find(batch.texture);
        if (found == textures.end() || (!found->second.picture && found->second.texture == nullptr))
            return;  // released already, or unreadable: nothing to show
        texture = &found->second;
    }
    // Only full triangles are drawn: of 8 vertices, the first 6.
    const size_t whole = batch.vertices.size() - batch.vertices.size() % 3;
    scratch.resize(whole);
    // From here on positions are in window pixels. The software path addresses this buffer by
    // index, so it must stay unchanged until the batch is drawn.
    for (size_t i = 0; i < whole; ++i) scratch[i] = windowVertex(batch.vertices[i], box);
    if (software) return drawSoftware(texture, batch.blend);
    SDL_Texture* drawn = nullptr;
    if (texture != nullptr) {
        drawn = readyTexture(*texture, batch.blend);
        if (drawn == nullptr) return;
    } else {
        // Triangles without a texture take their blending from the renderer's draw state instead.
        SDL_SetRenderDrawBlendMode(renderer, sdlBlend(batch.blend));
    }
    submit(drawn, scratch);
}

// Walks the batch a triangle at a time and gathers what is no rectangle into runs. Of 12 vertices
// where only 3 to 8 form one, 0 to 2 go out as triangles, the rectangle is copied, pending becomes
// 9, and the call after the loop draws 9 to 11.
void SdlDrawListRenderer::drawSoftware(LoadedTexture* texture, BlendMode blend) {
    const int wide = texture ? texture->wide : 0;
    const int high = texture ? texture->high : 0;
    size_t pending = 0;  // first vertex not drawn yet
    for (size_t i = 0; i + 6 <= scratch.size(); i += 3) {
        // A frame drawn again region by region passes over every picture for each region:
        // most lie wholly outside it and cost nothing more than this look.
        if (outsideClip(&scratch[i])) {
            // The triangles gathered before the skipped six may still be visible, so they are
            // drawn before pending jumps over them.
            drawSoftwareTriangles(texture, blend, pending, i);
            pending = i + 6;
            i += 3;
            continue;
        }
        SoftwareQuad quad;
        if (SoftwareQuad::read(&scratch[i], wide, high, quad)) {
            // Earlier triangles go first, since the rectangle may lie on top of them.
            drawSoftwareTriangles(texture, blend, pending, i);
            copyQuad(texture, quad, blend);
            pending = i + 6;
            // Together with the loop's own step this moves past all six vertices.
            i += 3;
        }
    }
    drawSoftwareTriangles(texture, blend, pending, scratch.size());
}

bool SdlDrawListRenderer::outsideClip(const SDL_Vertex* six) const {
    float left = six[0].position.x, right = left, top = six[0].position.y, bottom = top;
    for (int i = 1; i < 6; ++i) {
        left = std::min(left, six[i].position.x);
        right = std::max(right, six[i].position.x);
        top = std::min(top, six[i].position.y);
        bottom = std::max(bottom, six[i].position.y);
    }
    // A pixel of slack all round: pixels are rounded to the nearest when drawn.
    return right + 1.0f < static_cast<float>(clip.x) ||
           left - 1.0f > static_cast<float>(clip.x + clip.w) ||
           bottom + 1.0f < static_cast<float>(clip.y) ||
           top - 1.0f > static_cast<float>(clip.y + clip.h);
}

void SdlDrawListRenderer::drawSoftwareTriangles(LoadedTexture* texture, BlendMode blend,
                                                size_t from, size_t to) {
    // Happens whenever two rectangles follow each other directly, as then nothing has gathered
    // between them.
    if (to <= from) return;
    using Offset = std::vector<SDL_Vertex>::difference_type;
    run.assign(scratch.begin() + static_cast<Offset>(from),
               scratch.begin() + static_cast<Offset>(to));
    if (texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend));
        return submit(nullptr, run);
    }
    SDL_Texture* drawn = readyTexture(*texture, blend);
    if (drawn == nullptr) return;
    // The buffer still holds the last run's triangles, which must not be drawn again.
    prepared.clear();
    SoftwareTriangles::prepare(run, texture->wide, texture->high, prepared);
    submit(drawn, prepared);
}

void SdlDrawListRenderer::copyQuad(LoadedTexture* texture, const SoftwareQuad& quad,
                                   BlendMode blend) {
    const SDL_Color c = quad.color;
    if (texture == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, sdlBlend(blend));
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &quad.destination);
        return;
    }
    // The direct copy needs both a canvas to write to and decoded pixels to read; without either,
    // SDL draws the rectangle below.
    if (canvas != nullptr && texture->picture) {
        SDL_RenderFlush(renderer);  // what SDL still holds lies below this copy
        // A separate quad, because atDrawnSize() may point its source at a scaled copy. If the
        // copier declines, SDL still gets the original quad.
        SoftwareQuad drawn = quad;
        const SDL_Surface& picture = atDrawnSize(*texture, quad, blend, drawn);
        if (copier.draw(picture, drawn, blend, *canvas, clip, texture->opaque)) return;
    }
    SDL_Texture* drawn = readyTexture(*texture, blend);
    if (drawn == nullptr) return;
    // An opaque picture at full strength hides what lies below: copying it unblended is the
    // same picture at a fraction of the cost (full-screen backgrounds above all).
    const bool plain = texture->opaque && c.a == 255 && blend == BlendMode::NORMAL;
    // Replaces the blend mode that readyTexture() has just set, and so is undone after the copy.
    if (plain) SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn, c.a);
    SDL_RenderCopyExF(renderer, drawn, &quad.source, &quad.destination, 0.0, nullptr, quad.flip);
    // Colour and alpha stay with the texture rather than the call, so they go back to neutral once
    // the copy is issued.
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
    if (plain) SDL_SetTextureBlendMode(drawn, sdlBlend(blend));
}

const SDL_Surface& SdlDrawListRenderer::canvasReady(LoadedTexture& loaded) const {
    // Opaque pictures decode to three bytes a pixel; in the canvas's own four, their rows are
    // copied as they are. Translucent ones decode with red and blue where the file has them,
    // often the other way round from a window's pixels. Either is turned into the canvas's
    // order once, when first drawn (most pictures a test loads never are), so the copies
    // swap nothing per pixel.
    const SDL_PixelFormat& picture = *loaded.picture->format;
    // If the conversion fails, the three-byte picture stays and is what the caller gets.
    if (picture.BytesPerPixel == 3 && canvas->format->BytesPerPixel == 4) {
        SDL_Surface* converted =
            SDL_ConvertSurfaceFormat(loaded.picture.get(), canvas->format->format, 0);
        if (converted != nullptr) loaded.picture.reset(converted, SDL_FreeSurface);
    } else if (picture.Amask != 0 && picture.Rshift != canvas->format->Rshift) {
        // Moved, not copied, so that turned() sees a single owner and can swap in place. A picture
        // that the shared cache also holds is converted into a copy instead, and the cache's own
        // stays as it was.
        loaded.picture = ChannelOrder::turned(std::move(loaded.picture),
                                              ChannelOrder::translucentFormatOf(*canvas->format));
    }
    return *loaded.picture;
}

// Returns the pixels to copy: the picture itself, or a copy of the wanted part already scaled to
// its size on screen. drawn.source is changed only in the second case. The reference points into
// what loaded owns, so it must be used before the next call for the same texture.
const SDL_Surface& SdlDrawListRenderer::atDrawnSize(LoadedTexture& loaded, const SoftwareQuad& quad,
                                                    BlendMode, SoftwareQuad& drawn) const {
    const SDL_Surface& picture = canvasReady(loaded);
    // Scaled parts are kept unflipped, so a flipped rectangle is drawn from the full picture.
    if (quad.flip != SDL_FLIP_NONE) return picture;
    int x = 0, wide = 0, y = 0, high = 0;
    SoftwareCopy::rounded(quad.destination.x, quad.destination.w, x, wide);
    SoftwareCopy::rounded(quad.destination.y, quad.destination.h, y, high);
    // At its own size a part needs no scaling, and a size that rounds to nothing has no copy to
    // make.
    if (wide <= 0 || high <= 0 || (wide == quad.source.w && high == quad.source.h)) return picture;
    if (!loaded.scaled)
        loaded.scaled = std::make_shared<std::unordered_map<uint64_t, ScaledPart>>();
    auto& parts = *loaded.scaled;
    // Bounds the memory spent: at the limit all scaled parts of this picture go, and those still
    // in use count their draws anew.
    if (parts.size() >= MOST_SCALED_PARTS) parts.clear();
    // Cut to 16 bits, the four numbers of the source fit side by side into one 64-bit key.
    const auto field = [](int value) { return static_cast<uint64_t>(value) & 0xFFFFu; };
    const uint64_t key = field(quad.source.x) | field(quad.source.y) << 16 |
                         field(quad.source.w) << 32 | field(quad.source.h) << 48;
    ScaledPart& part = parts[key ^ (field(wide) << 8) ^ (field(high) << 40)];
    // Mixing in the size can give two different parts the same key, so the source and the size are
    // compared in full before a copy is used.
    const bool same = SDL_RectEquals(&part.source, &quad.source) && part.picture &&
                      part.picture->w == wide && part.picture->h == high;
    if (!same) {
        // Another part held this place: its picture is dropped and the count starts again from
        // zero.
        if (!SDL_RectEquals(&part.source, &quad.source)) part = ScaledPart{quad.source, 0, nullptr};
        // Until the part has been asked for often enough, the unscaled picture is returned and
        // scaled as it is drawn.
        if (++part.uses < USES_BEFORE_SCALING) return picture;
        part.picture.reset(SoftwareCopy::scaled(picture, quad.source, wide, high), SDL_FreeSurface);
        // After a failure the count stays high, so scaling is tried again at the next draw.
        if (!part.picture) return picture;
    }
    // The scaled copy holds just this part, so the source now starts at 0, 0 and has the size of
    // the destination, which makes the copy one pixel to one.
    drawn.source = SDL_Rect{0, 0, wide, high};
    return *part.picture;
}

void SdlDrawListRenderer::submit(SDL_Texture* texture, const std::vector<SDL_Vertex>& triangles) {
    SDL_RenderGeometry(renderer, texture, triangles.data(), static_cast<int>(triangles.size()),
                       nullptr, 0);
}

// The null rectangle reads the renderer's full area into a surface of this size, so output must
// match what the renderer draws to.
SurfacePtr SdlDrawListRenderer::capture(Size output) const {
    const int width = static_cast<int>(output.width);
    const int height = static_cast<int>(output.height);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                             surface->pitch) != 0) {
        logWarning("[backend] cannot read the frame's pixels: %s", SDL_GetError());
        return nullptr;
    }
    return surface;
}

bool SdlDrawListRenderer::savePng(const std::string& path, Size output) const {
    SurfacePtr surface = capture(output);
    // A failed capture ends the test early, so the PNG writer is never handed a null surface.
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        logWarning("[backend] cannot write the screenshot %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace reef
