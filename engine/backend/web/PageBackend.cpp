#include "engine/backend/web/PageBackend.h"

#include <emscripten/emscripten.h>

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

}  // namespace

TextureHandle PageBackend::loadTexture(const std::string& fullPath, int& pixelsWide,
                                       int& pixelsHigh) {
    // Software drawing copies from the pixels themselves, which only a decode here gives.
    if (!drawsInSoftware()) {
        if (const TextureHandle texture = fromPage(fullPath, pixelsWide, pixelsHigh)) {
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
    const bool bound = SDL_GL_BindTexture(texture, nullptr, nullptr) == 0;
    const bool taken = bound && takePagePicture(fullPath.c_str()) != 0;
    if (bound) SDL_GL_UnbindTexture(texture);
    if (!taken) {
        SDL_DestroyTexture(texture);
        return 0;
    }
    return adoptTexture(texture, fullPath, pixelsWide, pixelsHigh);
}

bool PageBackend::picturesArrived() const {
    return pagePicturesArrived() != 0;
}

void PageBackend::render(const DrawList& drawList) {
    SdlBackend::render(drawList);
    // The first frame is on the screen by the next one: the page's copies of its pictures are
    // no longer needed.
    if (++frames != 2) return;
    forgetPagePictures();
}

}  // namespace reef
