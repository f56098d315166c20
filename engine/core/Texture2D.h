#pragma once

#include <string>

#include "engine/core/Backend.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace reef {

/// A picture loaded by the backend. Releases its backend handle when the last user lets go.
class Texture2D : public Ref {
public:
    /// Takes ownership of `handle` (released through `backend`, which must outlive the texture
    /// or be cleared with forgetBackend()).
    static Texture2D* create(Backend* backend, TextureHandle handle, int pixelsWide, int pixelsHigh,
                             const std::string& path);
    ~Texture2D() override;

    TextureHandle getHandle() const { return handle; }
    int getPixelsWide() const { return pixelsWide; }
    int getPixelsHigh() const { return pixelsHigh; }
    Size getContentSizeInPixels() const {
        return Size(static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh));
    }
    const std::string& getPath() const { return path; }
    /// The backend is going away: the handle dies with it, do not release it later.
    void forgetBackend() { backend = nullptr; }
    /// Every live texture made by `backend` forgets it (the backend is being replaced or
    /// destroyed).
    static void forgetBackendEverywhere(const Backend* backend);

private:
    Texture2D() = default;
    Backend* backend = nullptr;
    TextureHandle handle = 0;
    int pixelsWide = 0;
    int pixelsHigh = 0;
    std::string path;
};

}  // namespace reef
