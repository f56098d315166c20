#include "engine/backend/web/PageBackend.h"

#include <SDL_image.h>
#include <emscripten/emscripten.h>
#include <webp/decode.h>

#include <cstdint>
#include <fstream>

#include "engine/backend/common/DecodedPictures.h"
#include "engine/core/Log.h"

namespace reef {

namespace {

// The size of the picture the page decoded from this file and the order of its channels in
// memory (PageBackend::CHANNEL_ORDERS); 0 when it holds none.
EM_JS(int, pagePictureSize, (const char* fullPath, int* wide, int* high, int* order), {
    const picture = Module.pagePicture(UTF8ToString(fullPath));
    if (!picture) return 0;
    HEAP32[wide >> 2] = picture.width;
    HEAP32[high >> 2] = picture.height;
    HEAP32[order >> 2] = picture.order;
    return 1;
});

// The bound texture takes over the page's texture of this file: its name, which SDL binds and
// deletes, stands for the page's WebGL texture from now on, and the empty one SDL made is
// dropped. Only a texture of the same context can be taken; the page lets go of its picture
// either way.
EM_JS(int, takePagePicture, (const char* fullPath), {
    const picture = Module.takePagePicture(UTF8ToString(fullPath));
    if (!picture) return 0;
    const bound = GLctx.getParameter(GLctx.TEXTURE_BINDING_2D);
    if (picture.gl != GLctx || !bound || GL.textures[bound.name] != bound) {
        picture.gl.deleteTexture(picture.texture);
        return 0;
    }
    GLctx.deleteTexture(bound);
    picture.texture.name = bound.name;
    GL.textures[bound.name] = picture.texture;
    GLctx.bindTexture(GLctx.TEXTURE_2D, picture.texture);
    return 1;
});

EM_JS(void, forgetPagePictures, (), { Module.forgetPagePictures(); });

EM_JS(int, pagePicturesArrived, (), { return Module.pagePicturesArrived() ? 1 : 0; });

// Whether the page will bring the picture of this file later; it begins decoding it if so.
EM_JS(int, claimPagePicture, (const char* fullPath),
      { return Module.claimPagePicture(UTF8ToString(fullPath)) ? 1 : 0; });

// A claimed picture: 1 ready to be taken, 0 still coming, -1 not coming.
EM_JS(int, pagePictureState, (const char* fullPath),
      { return Module.pagePictureState(UTF8ToString(fullPath)); });

EM_JS(void, letGoPagePicture, (const char* fullPath),
      { Module.letGoPagePicture(UTF8ToString(fullPath)); });

// The size a WEBP file's header gives; false for a file that is not one.
bool webpSize(const std::string& fullPath, int& wide, int& high) {
    std::array<char, 64> head{};
    std::ifstream file(fullPath, std::ios::binary);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    return WebPGetInfo(reinterpret_cast<const uint8_t*>(head.data()),
                       static_cast<size_t>(file.gcount()), &wide, &high) != 0;
}

// The page's picture of the file, taken over by this texture, which has its size and channel
// order; false when the page holds none that fits (it lets go of its picture then).
bool takeOver(SDL_Texture* texture, const std::string& fullPath) {
    int wide = 0;
    int high = 0;
    int order = -1;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int textureWide = 0;
    int textureHigh = 0;
    const bool fits =
        pagePictureSize(fullPath.c_str(), &wide, &high, &order) != 0 && order >= 0 &&
        order < static_cast<int>(PageBackend::CHANNEL_ORDERS.size()) &&
        SDL_QueryTexture(texture, &format, nullptr, &textureWide, &textureHigh) == 0 &&
        format == PageBackend::CHANNEL_ORDERS[static_cast<size_t>(order)] && wide == textureWide &&
        high == textureHigh;
    if (!fits) {
        letGoPagePicture(fullPath.c_str());
        return false;
    }
    const bool bound = SDL_GL_BindTexture(texture, nullptr, nullptr) == 0;
    const bool taken = bound && takePagePicture(fullPath.c_str()) != 0;
    if (bound) SDL_GL_UnbindTexture(texture);
    return taken;
}

}  // namespace

TextureHandle PageBackend::loadTexture(const std::string& fullPath, int& pixelsWide,
                                       int& pixelsHigh) {
    // Software drawing copies from the pixels themselves, which only a decode here gives.
    if (!drawsInSoftware()) {
        if (const TextureHandle texture = fromPage(fullPath, pixelsWide, pixelsHigh)) {
            return texture;
        }
        if (const TextureHandle texture = comingFromPage(fullPath, pixelsWide, pixelsHigh)) {
            return texture;
        }
    }
    return SdlBackend::loadTexture(fullPath, pixelsWide, pixelsHigh);
}

TextureHandle PageBackend::fromPage(const std::string& fullPath, int& pixelsWide, int& pixelsHigh) {
    int wide = 0;
    int high = 0;
    int order = -1;
    if (pagePictureSize(fullPath.c_str(), &wide, &high, &order) == 0) return 0;
    if (order < 0 || order >= static_cast<int>(CHANNEL_ORDERS.size())) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(getRenderer(), CHANNEL_ORDERS[static_cast<size_t>(order)],
                          SDL_TEXTUREACCESS_STATIC, wide, high);
    if (texture == nullptr) return 0;
    if (!takeOver(texture, fullPath)) {
        SDL_DestroyTexture(texture);
        return 0;
    }
    return adoptTexture(texture, fullPath, pixelsWide, pixelsHigh);
}

TextureHandle PageBackend::comingFromPage(const std::string& fullPath, int& pixelsWide,
                                          int& pixelsHigh) {
    int wide = 0;
    int high = 0;
    if (!webpSize(fullPath, wide, high) || claimPagePicture(fullPath.c_str()) == 0) return 0;
    SDL_Texture* texture =
        SDL_CreateTexture(getRenderer(), COMING_FORMAT, SDL_TEXTUREACCESS_STATIC, wide, high);
    const TextureHandle handle =
        texture != nullptr ? adoptTexture(texture, fullPath, pixelsWide, pixelsHigh) : 0;
    if (handle == 0) {
        letGoPagePicture(fullPath.c_str());
        return 0;
    }
    coming[handle] = Coming{fullPath, texture};
    return handle;
}

void PageBackend::releaseTexture(TextureHandle texture) {
    if (auto found = coming.find(texture); found != coming.end()) {
        letGoPagePicture(found->second.fullPath.c_str());
        coming.erase(found);
    }
    SdlBackend::releaseTexture(texture);
}

bool PageBackend::picturesArrived() const {
    return pagePicturesArrived() != 0;
}

void PageBackend::render(const DrawList& drawList) {
    if (!coming.empty()) {
        takeArrivedPictures();
        decodeBeforeFirstDraw(drawList);
    }
    SdlBackend::render(drawList);
    // The first frame is on the screen by the next one: the page's copies of the pictures it
    // showed are no longer needed.
    if (++frames != 2) return;
    forgetPagePictures();
}

void PageBackend::takeArrivedPictures() {
    for (auto it = coming.begin(); it != coming.end();) {
        Coming& picture = it->second;
        const int state = picture.fromPage ? pagePictureState(picture.fullPath.c_str()) : -1;
        if (state > 0 && takeOver(picture.texture, picture.fullPath)) {
            log("[web] picture %s taken from the page", picture.fullPath.c_str());
            it = coming.erase(it);
            continue;
        }
        // Refused (of another order than the texture waits in) or failed: decoded here when
        // first drawn.
        if (state != 0) picture.fromPage = false;
        ++it;
    }
}

void PageBackend::decodeBeforeFirstDraw(const DrawList& drawList) {
    for (const DrawBatch& batch : drawList.batches) {
        auto found = coming.find(batch.texture);
        if (found == coming.end()) continue;
        letGoPagePicture(found->second.fullPath.c_str());
        decodeInto(found->second);
        log("[web] picture %s decoded before its first draw", found->second.fullPath.c_str());
        coming.erase(found);
    }
}

void PageBackend::decodeInto(const Coming& waiting) {
    DecodedPictures::Picture picture = DecodedPictures::decodeOnce(waiting.fullPath);
    int wide = 0;
    int high = 0;
    if (!picture || SDL_QueryTexture(waiting.texture, nullptr, nullptr, &wide, &high) != 0 ||
        picture->w != wide || picture->h != high) {
        logWarning("[backend] cannot load picture %s: %s", waiting.fullPath.c_str(),
                   picture ? "not the size its header gives" : IMG_GetError());
        return;
    }
    SurfacePtr converted;
    if (picture->format->format != COMING_FORMAT) {
        converted.reset(SDL_ConvertSurfaceFormat(picture.get(), COMING_FORMAT, 0));
        picture.reset();
        if (!converted) {
            logWarning("[backend] cannot load picture %s: %s", waiting.fullPath.c_str(),
                       SDL_GetError());
            return;
        }
    }
    const SDL_Surface& pixels = converted ? *converted : *picture;
    SDL_UpdateTexture(waiting.texture, nullptr, pixels.pixels, pixels.pitch);
}

}  // namespace reef
