/*
 * Loads each image once and hands out the shared texture afterwards. A request goes from the map
 * to FileUtils for the full path, then to the Director's backend for the handle, and the resulting
 * Texture2D is stored under the name the caller used. Removal only drops the cache's own
 * reference, so sprite frames that hold a texture keep it alive.
 */
#include "engine/core/TextureCache.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace reef {

TextureCache& TextureCache::getInstance() {
    // The cache is allocated once and not destroyed at exit, so its textures do not call into a
    // backend during static destruction.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    auto found = textures.find(path);
    if (found != textures.end()) {
        return found->second.get();
    }
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) {
        logWarning("TextureCache: image \"%s\" not found", path.c_str());
        return nullptr;
    }
    Backend* backend = Director::getInstance().getBackend();
    if (!backend) {
        logWarning("TextureCache: no backend to load \"%s\"", path.c_str());
        return nullptr;
    }
    int wide = 0;
    int high = 0;
    TextureHandle handle = backend->loadTexture(fullPath, wide, high);
    // A handle that comes with an unusable size is given back here, since no Texture2D will own
    // it. Failures are not remembered, so the next call tries the file again.
    if (handle == 0 || wide <= 0 || high <= 0) {
        if (handle != 0) {
            backend->releaseTexture(handle);
        }
        logWarning("TextureCache: image \"%s\" did not load", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(backend, handle, wide, high, path);
    // The key is the name as passed, not the full path, so lookups and removals must use the same
    // spelling.
    textures[path] = texture;
    return texture;
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    Backend* backend = Director::getInstance().getBackend();
    if (!backend) return;
    std::vector<std::string> fullPaths;
    for (const std::string& path : paths) {
        if (textures.count(path) != 0) continue;
        std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
        // Names that are not found are left out without a log line; addImage reports them when it
        // is asked for them.
        if (!fullPath.empty()) fullPaths.push_back(std::move(fullPath));
    }
    backend->prefetchPictures(fullPaths);
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = textures.find(path);
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures.begin(); it != textures.end(); ++it) {
        if (it->second.get() == texture) {
            // Keeps the texture alive until the map entry is gone, so its destructor cannot run in
            // the middle of the erase.
            RefPtr<Texture2D> keep = std::move(it->second);
            textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto found = textures.find(path);
    if (found != textures.end()) {
        RefPtr<Texture2D> keep = std::move(found->second);
        textures.erase(found);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
        // A count of 1 is the cache's own reference. Frames hold their textures, so unused frames
        // have to be dropped first for their textures to qualify.
        if (it->second->getReferenceCount() == 1) {
            RefPtr<Texture2D> keep = std::move(it->second);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, RefPtr<Texture2D>> old;
    old.swap(textures);
}

}  // namespace reef
