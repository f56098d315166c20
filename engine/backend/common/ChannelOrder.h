#pragma once

#include <SDL.h>

#include "engine/backend/common/DecodedPictures.h"

namespace reef {

// The order of a translucent picture's channels in memory. Copies into a canvas swap nothing
// per pixel when the picture is in the canvas's own order, so a picture is turned into it once.
class ChannelOrder {
public:
    // The canvas's channel order with an alpha byte on top; unknown for any other canvas.
    static Uint32 translucentFormatOf(const SDL_PixelFormat& canvas);
    // The picture in the `wanted` format: turned where it lies when it has no other user, so a
    // sheet never exists twice, not even for a moment; else a converted copy; as it was when it
    // cannot be turned.
    static DecodedPictures::Picture turned(DecodedPictures::Picture picture, Uint32 wanted);
};

}  // namespace reef
