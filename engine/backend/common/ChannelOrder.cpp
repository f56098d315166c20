/*
 * Finds the 32-bit alpha format whose colours sit where a canvas has them, and brings decoded
 * pictures into it. The result of translucentFormatOf() is meant for turned(), which takes the
 * unknown format as nothing to do and then gives the picture back.
 */
#include "engine/backend/common/ChannelOrder.h"

#include <cstddef>
#include <utility>

namespace reef {

Uint32 ChannelOrder::translucentFormatOf(const SDL_PixelFormat& canvas) {
    if (canvas.BytesPerPixel != 4) return SDL_PIXELFORMAT_UNKNOWN;
    if (canvas.Rshift == 16 && canvas.Gshift == 8 && canvas.Bshift == 0)
        return SDL_PIXELFORMAT_ARGB8888;
    if (canvas.Rshift == 0 && canvas.Gshift == 8 && canvas.Bshift == 16)
        return SDL_PIXELFORMAT_ABGR8888;
    return SDL_PIXELFORMAT_UNKNOWN;
}

DecodedPictures::Picture ChannelOrder::turned(DecodedPictures::Picture picture, Uint32 wanted) {
    SDL_Surface* surface = picture.get();
    if (surface == nullptr || wanted == SDL_PIXELFORMAT_UNKNOWN ||
        surface->format->format == wanted) {
        return picture;
    }
    const bool swappable =
        (surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
         surface->format->format == SDL_PIXELFORMAT_ABGR8888) &&
        (wanted == SDL_PIXELFORMAT_ARGB8888 || wanted == SDL_PIXELFORMAT_ABGR8888);
    // Swapping in place would change the pixels under any other holder, and a surface that needs
    // locking has no pixels to reach directly; both get a converted copy instead.
    if (!swappable || picture.use_count() != 1 || SDL_MUSTLOCK(surface)) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, wanted, 0);
        return converted != nullptr ? DecodedPictures::Picture(converted, SDL_FreeSurface)
                                    : picture;
    }
    // A second surface over the same pixels carries the new format. It is made before a pixel
    // changes, so a failure can still return the picture intact.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, surface->w, surface->h,
                                                           32, surface->pitch, wanted);
    if (view == nullptr) return picture;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = row[x];
            // Alpha and green stay, red and blue trade places: 0x80112233 becomes 0x80332211. The
            // same swap serves both directions.
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    // The view borrows the decoded surface's pixels; the decoded surface goes with it.
    return DecodedPictures::Picture(
        view, [owner = std::move(picture)](SDL_Surface* shown) { SDL_FreeSurface(shown); });
}

}  // namespace reef
