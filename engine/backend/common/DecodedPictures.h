#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace reef {

// Pictures decoded once and shared by the headless backends of a process. Test programs make a
// backend for almost every test, and decoding the big sheets each time would cost most of a
// test's time, so by default a decoded picture is kept for the life of the process. A long
// headless run of the game turns keeping off: then a picture lives only while a backend still
// waits to make its texture, and the loading screen's purge frees memory as in a window.
// A file that changed on disk is decoded again.
//
// Decoding is most of what making a screen costs, and a screen's sheets are independent of one
// another: prefetch() decodes them side by side on the worker threads while the main thread
// goes on, and load() or decodeOnce() then take the prefetched picture.
class DecodedPictures {
public:
    using Picture = std::shared_ptr<SDL_Surface>;

    // The decoded picture of the file (PNG or WEBP); null when it cannot be read.
    static Picture load(const std::string& fullPath);
    // The decoded picture for one user alone, never shared or kept (a window, whose textures
    // take the pixels over): the prefetched one, or one decoded now.
    static Picture decodeOnce(const std::string& fullPath);
    // Starts decoding these files in the background. The pictures a screen is about to ask for
    // replace those of an earlier call that were never asked for, which are dropped.
    static void prefetch(const std::vector<std::string>& fullPaths);
    // The channel order translucent pictures decoded from now on are put in, on the thread that
    // decodes them (SDL_PIXELFORMAT_UNKNOWN, the first: as the file gives them).
    static void turnTranslucentTo(Uint32 format);
    // Whether pictures decoded from now on stay decoded after their last user lets go.
    static void keepForTheProcess(bool keep);
};

}  // namespace reef
