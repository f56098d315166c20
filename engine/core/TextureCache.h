#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Texture2D.h"

namespace reef {

/// Textures by file name, loaded once through FileUtils and the Director's backend.
class TextureCache {
public:
    static TextureCache& getInstance();

    /// The texture of `path` (a name found through the search paths); null and a log line if the
    /// file is missing, the picture does not load, or there is no backend.
    Texture2D* addImage(const std::string& path);
    /// Lets the backend decode these pictures (names as for addImage) in the background, side
    /// by side, before addImage asks for them one by one; those already cached are left out.
    void prefetch(const std::vector<std::string>& paths);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    /// Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures;
};

}  // namespace reef
