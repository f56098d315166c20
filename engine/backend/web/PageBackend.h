#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "engine/backend/sdl/SdlBackend.h"

namespace reef {

// The page's window: the SDL one, except that the pictures the page decoded with the browser's
// own decoder (off the main thread, while the program was still arriving) go straight from
// there into their textures, so their pixels never pass through the program's memory; any other
// picture is loaded as on the desktop. The sound device opens after the first frame, as on the
// desktop, which suits a browser too: it plays nothing before the player's first gesture.
//
// A picture the page brings later (the season pictures, which the menu loads but does not show)
// gets a texture of its size at once, without pixels; the page's texture takes its place when
// it comes, and a frame about to show it before then has the picture decoded here first, so no
// frame ever shows a missing picture.
class PageBackend : public SdlBackend {
public:
    // The texture formats of the pixels the page decodes, named by their bytes in memory:
    // RGBA, RGBX (no alpha), BGRA, BGRX. SDL's shaders put the channels right when drawing.
    static constexpr std::array<Uint32, 4> CHANNEL_ORDERS{
        SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_XBGR8888, SDL_PIXELFORMAT_ARGB8888,
        SDL_PIXELFORMAT_XRGB8888};
    // A picture still coming waits in this format: the order the browser decodes pictures with
    // alpha into.
    static constexpr Uint32 COMING_FORMAT = SDL_PIXELFORMAT_ARGB8888;

    TextureHandle loadTexture(const std::string& fullPath, int& pixelsWide,
                              int& pixelsHigh) override;
    void releaseTexture(TextureHandle texture) override;
    void render(const DrawList& drawList) override;
    // Whether the pictures the first frame needs from the page are done (or have failed).
    bool picturesArrived() const;

private:
    struct Coming {
        std::string fullPath;
        SDL_Texture* texture;  // borrowed: the drawer owns it
        bool fromPage = true;  // false once the page has given up on it
    };

    // 0 when the page holds no decoded picture of the file, or it could not be uploaded.
    TextureHandle fromPage(const std::string& fullPath, int& pixelsWide, int& pixelsHigh);
    // 0 when the page will not bring this picture later.
    TextureHandle comingFromPage(const std::string& fullPath, int& pixelsWide, int& pixelsHigh);
    void takeArrivedPictures();
    void decodeBeforeFirstDraw(const DrawList& drawList);
    static void decodeInto(const Coming& waiting);

    std::unordered_map<TextureHandle, Coming> coming;
    unsigned long frames = 0;
};

}  // namespace reef
