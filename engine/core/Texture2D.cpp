/*
 * Ties a backend texture handle to a reference-counted object and releases the handle on
 * destruction. Every texture made by create is also listed in a global registry of plain pointers,
 * which own nothing. The registry lets a departing backend be cleared from its textures, whose
 * destructors then leave the handle alone.
 */
#include "engine/core/Texture2D.h"

#include <algorithm>
#include <vector>

namespace reef {

namespace {

std::vector<Texture2D*>& liveTextures() {
    static std::vector<Texture2D*>* textures = new std::vector<Texture2D*>();
    return *textures;
}

}  // namespace

Texture2D* Texture2D::create(Backend* backend, TextureHandle handle, int pixelsWide, int pixelsHigh,
                             const std::string& path) {
    auto* texture = new Texture2D();
    texture->backend = backend;
    texture->handle = handle;
    texture->pixelsWide = pixelsWide;
    texture->pixelsHigh = pixelsHigh;
    texture->path = path;
    liveTextures().push_back(texture);
    return autoreleased(texture);
}

Texture2D::~Texture2D() {
    auto& live = liveTextures();
    // Without this the registry would keep a dangling pointer for forgetBackendEverywhere to
    // follow.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (backend && handle != 0) {
        backend->releaseTexture(handle);
    }
}

void Texture2D::forgetBackendEverywhere(const Backend* gone) {
    for (Texture2D* texture : liveTextures()) {
        if (texture->backend == gone) {
            texture->backend = nullptr;
        }
    }
}

}  // namespace reef
