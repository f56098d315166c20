#pragma once

#include <array>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"

namespace reef {

// The page's window: the SDL one, except that the pictures the page decoded with the browser's
// own decoder (off the main thread, while the program was still arriving) go straight from
// there into their textures, so their pixels never pass through the program's memory; any other
// picture is loaded as on the desktop. The sound device opens after the first frame, as on the
// desktop, which suits a browser too: it plays nothing before the player's first gesture.
class PageBackend : public SdlBackend {
public:
    // The texture formats of the pixels the page decodes, named by their bytes in memory:
    // RGBA, RGBX (no alpha), BGRA, BGRX. SDL's shaders put the channels right when drawing.
    static constexpr std::array<Uint32, 4> CHANNEL_ORDERS{
        SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_XBGR8888, SDL_PIXELFORMAT_ARGB8888,
        SDL_PIXELFORMAT_XRGB8888};

    TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                              int& pixelsHigh) override;
    void render(const DrawList& drawList) override;
    // Whether the pictures the page decodes itself are done (or have failed).
    bool picturesArrived() const;

private:
    // 0 when the page holds no decoded picture of the file, or it could not be uploaded.
    TextureHandle fromPage(const std::string& fullPath, int& pixelsWide, int& pixelsHigh);

    unsigned long frames = 0;
};

}  // namespace reef
