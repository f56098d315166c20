#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace reef {

// Pictures decoded once per process and shared. The headless backend is made anew for every
// test and every scripted run, and decoding the big sheets again each time would cost most of
// a test's time; a file that changed on disk is decoded again.
class DecodedPictures {
public:
    using Picture = std::shared_ptr<SDL_Surface>;

    // The decoded picture of the file (PNG or WEBP); null when it cannot be read.
    static Picture load(const std::string& fullPath);
};

}  // namespace reef
