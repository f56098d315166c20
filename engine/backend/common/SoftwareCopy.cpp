#include "engine/backend/common/SoftwareCopy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace reef {

namespace {

// How a picture's pixels are read in the canvas's channel order. Both keep alpha (if any) in
// the top byte and colour in the three low bytes, the usual layouts of decoded pictures and
// of screens; red and blue may be swapped between them.
enum class Reading { SAME, SWAP_RED_BLUE, OPAQUE_SAME, OPAQUE_SWAP_RED_BLUE };

bool colourBytes(const SDL_PixelFormat& format) {
    const int r = format.Rshift, g = format.Gshift, b = format.Bshift;
    return format.BytesPerPixel == 4 && (format.Amask == 0 || format.Ashift == 24) && g == 8 &&
           ((r == 0 && b == 16) || (r == 16 && b == 0));
}

bool readingOf(const SDL_PixelFormat& picture, const SDL_PixelFormat& canvas, Reading& out) {
    if (!colourBytes(picture) || !colourBytes(canvas)) return false;
    const bool same = picture.Rshift == canvas.Rshift;
    if (picture.Amask == 0) {
        out = same ? Reading::OPAQUE_SAME : Reading::OPAQUE_SWAP_RED_BLUE;
    } else {
        out = same ? Reading::SAME : Reading::SWAP_RED_BLUE;
    }
    return true;
}

// [from, to) of the canvas, and how the whole (unclipped) destination maps onto the source.
struct Axis {
    int start = 0;   // first canvas pixel of the whole destination
    int length = 0;  // canvas pixels of the whole destination
    int from = 0;    // first canvas pixel drawn
    int to = 0;      // one past the last
    int sourceStart = 0;
    int sourceLength = 0;
    bool flipped = false;

    // The source pixel nearest to the centre of canvas pixel `at`.
    int sourceOf(int at) const {
        int s = nearestSource(at - start, length, sourceLength);
        if (flipped) s = sourceLength - 1 - s;
        return sourceStart + s;
    }

    // Of `sourceLength` pixels drawn over `length`, the one under the centre of pixel `i`.
    static int nearestSource(int i, int length, int sourceLength) {
        const auto wide = static_cast<int64_t>(i);
        return static_cast<int>(((2 * wide + 1) * sourceLength) /
                                (2 * static_cast<int64_t>(length)));
    }
};

Axis axisOf(float position, float size, int clipFrom, int clipTo, int sourceStart, int sourceLength,
            bool flipped) {
    Axis axis;
    SoftwareCopy::rounded(position, size, axis.start, axis.length);
    axis.from = std::max(axis.start, clipFrom);
    axis.to = std::min(axis.start + axis.length, clipTo);
    axis.sourceStart = sourceStart;
    axis.sourceLength = sourceLength;
    axis.flipped = flipped;
    return axis;
}

// Four pixels at once where the machine can (GCC's vector extensions: SSE2, NEON, or plain
// code elsewhere); every step below reads the same for one pixel and for four.
using Pixels4 = Uint32 __attribute__((vector_size(16)));

constexpr Uint32 LANES = 0x00FF00FFu;  // two 8-bit channels, each with 8 bits of headroom

// Each 16-bit lane divided by 255, rounded; lanes hold at most 255 * 255.
template <typename P>
inline P lanesDiv255(P x) {
    return ((x + 0x00010001u + ((x >> 8) & LANES)) >> 8) & LANES;
}

// Each lane at most 255 again after an addition of two lanes of at most 255.
template <typename P>
inline P lanesSaturate(P x) {
    const P over = x & 0x01000100u;
    return (x | (over - (over >> 8))) & LANES;
}

// One tint and fade applied to every pixel of a copy.
struct Paint {
    Uint32 low, green, high;  // tint of the canvas's low and high colour bytes and of green
    Uint32 fade;
    bool tinted;
};

template <Reading READING, typename P>
inline P read(P pixel) {
    if constexpr (READING == Reading::SWAP_RED_BLUE || READING == Reading::OPAQUE_SWAP_RED_BLUE) {
        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
    if constexpr (READING == Reading::OPAQUE_SAME || READING == Reading::OPAQUE_SWAP_RED_BLUE) {
        pixel |= 0xFF000000u;
    }
    return pixel;
}

template <typename P>
inline P tint(P pixel, const Paint& paint) {
    const P c0 = lanesDiv255((pixel & 0xFFu) * paint.low);
    const P c1 = lanesDiv255(((pixel >> 8) & 0xFFu) * paint.green);
    const P c2 = lanesDiv255(((pixel >> 16) & 0xFFu) * paint.high);
    return (pixel & 0xFF000000u) | c0 | (c1 << 8) | (c2 << 16);
}

// One pixel (or four) of the picture, already in the canvas's order, over what lies below.
// Without branches: an alpha of 0 leaves `under` as it was and 255 replaces it, exactly.
template <bool ADDITIVE, typename P>
[[gnu::always_inline]] inline P blend(P pixel, P under, const Paint& paint) {
    if (paint.tinted) pixel = tint(pixel, paint);
    const P alpha = lanesDiv255((pixel >> 24) * paint.fade);
    const P sourceLow = pixel & LANES;
    const P underLow = under & LANES;
    const P sourceGreen = (pixel >> 8) & 0xFFu;
    if constexpr (ADDITIVE) {
        const P low = lanesSaturate(underLow + lanesDiv255(sourceLow * alpha));
        const P green = lanesSaturate(((under >> 8) & 0xFFu) + lanesDiv255(sourceGreen * alpha));
        return (under & 0xFF000000u) | low | (green << 8);
    } else {
        // Green and alpha share the high lanes; the picture's alpha counts as fully there.
        const P keep = 255u - alpha;
        const P sourceHigh = sourceGreen | 0x00FF0000u;
        const P underHigh = (under >> 8) & LANES;
        const P low = lanesDiv255(sourceLow * alpha + underLow * keep);
        const P high = lanesDiv255(sourceHigh * alpha + underHigh * keep);
        return low | (high << 8);
    }
}

// The picture's pixels for canvas pixels x..x+3 (or x alone). A row copied at its own size
// reads its pixels one after another; otherwise `columns` says where each comes from.
template <bool CONTIGUOUS>
inline Pixels4 gather(const Uint32* source, const int* columns, int x) {
    if constexpr (CONTIGUOUS) {
        Pixels4 pixels;
        std::memcpy(&pixels, source + x, sizeof pixels);
        return pixels;
    } else {
        return Pixels4{source[columns[x]], source[columns[x + 1]], source[columns[x + 2]],
                       source[columns[x + 3]]};
    }
}

template <bool CONTIGUOUS>
inline Uint32 gatherOne(const Uint32* source, const int* columns, int x) {
    return CONTIGUOUS ? source[x] : source[columns[x]];
}

template <Reading READING, bool ADDITIVE, bool CONTIGUOUS>
void blendRow(const Uint32* source, const int* columns, Uint32* target, int count,
              const Paint& paint) {
    const bool plain = paint.fade == 255 && !paint.tinted;
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const Pixels4 pixels = read<READING>(gather<CONTIGUOUS>(source, columns, x));
        // Most pixels of a sprite are either fully clear or fully there.
        const Uint32 any = pixels[0] | pixels[1] | pixels[2] | pixels[3];
        if ((any >> 24) == 0) continue;
        const Uint32 all = pixels[0] & pixels[1] & pixels[2] & pixels[3];
        if (!ADDITIVE && plain && (all >> 24) == 255) {
            std::memcpy(target + x, &pixels, sizeof pixels);
            continue;
        }
        Pixels4 under;
        std::memcpy(&under, target + x, sizeof under);
        const Pixels4 drawn = blend<ADDITIVE>(pixels, under, paint);
        std::memcpy(target + x, &drawn, sizeof drawn);
    }
    for (; x < count; ++x) {
        target[x] = blend<ADDITIVE>(read<READING>(gatherOne<CONTIGUOUS>(source, columns, x)),
                                    target[x], paint);
    }
}

using RowDrawer = void (*)(const Uint32*, const int*, Uint32*, int, const Paint&);

template <Reading READING, bool CONTIGUOUS>
RowDrawer rowDrawer(BlendMode blend) {
    return blend == BlendMode::ADDITIVE ? &blendRow<READING, true, CONTIGUOUS>
                                        : &blendRow<READING, false, CONTIGUOUS>;
}

template <bool CONTIGUOUS>
RowDrawer rowDrawer(Reading reading, BlendMode blend) {
    switch (reading) {
        case Reading::SAME:
            return rowDrawer<Reading::SAME, CONTIGUOUS>(blend);
        case Reading::SWAP_RED_BLUE:
            return rowDrawer<Reading::SWAP_RED_BLUE, CONTIGUOUS>(blend);
        case Reading::OPAQUE_SAME:
            return rowDrawer<Reading::OPAQUE_SAME, CONTIGUOUS>(blend);
        case Reading::OPAQUE_SWAP_RED_BLUE:
            break;
    }
    return rowDrawer<Reading::OPAQUE_SWAP_RED_BLUE, CONTIGUOUS>(blend);
}

const Uint32* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) +
                                           static_cast<ptrdiff_t>(y) * surface.pitch);
}

Uint32* rowOf(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) +
                                     static_cast<ptrdiff_t>(y) * surface.pitch);
}

}  // namespace

void SoftwareCopy::rounded(float position, float size, int& start, int& length) {
    start = static_cast<int>(std::lround(position));
    length = static_cast<int>(std::lround(position + size)) - start;
}

SDL_Surface* SoftwareCopy::scaled(const SDL_Surface& picture, const SDL_Rect& source, int width,
                                  int height) {
    if (picture.format->BytesPerPixel != 4 || width <= 0 || height <= 0 || source.w <= 0 ||
        source.h <= 0) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture.format->format);
    if (out == nullptr) return nullptr;
    std::vector<int> from(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) from[x] = source.x + Axis::nearestSource(x, width, source.w);
    for (int y = 0; y < height; ++y) {
        const Uint32* row = rowOf(picture, source.y + Axis::nearestSource(y, height, source.h));
        Uint32* target = rowOf(*out, y);
        for (int x = 0; x < width; ++x) target[x] = row[from[x]];
    }
    return out;
}

bool SoftwareCopy::draw(const SDL_Surface& picture, const SoftwareQuad& quad, BlendMode blend,
                        SDL_Surface& canvas, const SDL_Rect& clip, bool opaque) {
    Reading reading;
    if (!readingOf(*picture.format, *canvas.format, reading)) return false;
    const SDL_Rect& source = quad.source;
    if (source.x < 0 || source.y < 0 || source.w <= 0 || source.h <= 0 ||
        source.x + source.w > picture.w || source.y + source.h > picture.h) {
        return false;
    }
    const Axis across = axisOf(quad.destination.x, quad.destination.w, std::max(clip.x, 0),
                               std::min(clip.x + clip.w, canvas.w), source.x, source.w,
                               (quad.flip & SDL_FLIP_HORIZONTAL) != 0);
    const Axis down = axisOf(quad.destination.y, quad.destination.h, std::max(clip.y, 0),
                             std::min(clip.y + clip.h, canvas.h), source.y, source.h,
                             (quad.flip & SDL_FLIP_VERTICAL) != 0);
    const SDL_Color c = quad.color;
    if (across.from >= across.to || down.from >= down.to || c.a == 0) return true;

    const int count = across.to - across.from;
    const bool contiguous = !across.flipped && across.length == across.sourceLength;
    const int first = across.sourceOf(across.from);
    // An opaque picture at its own size and full strength: its rows are the canvas's rows.
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const bool sameLayout =
        reading == Reading::SAME || (reading == Reading::OPAQUE_SAME && canvas.format->Amask == 0);
    if (opaque && plain && contiguous && blend == BlendMode::NORMAL && sameLayout) {
        for (int y = down.from; y < down.to; ++y) {
            std::memcpy(rowOf(canvas, y) + across.from, rowOf(picture, down.sourceOf(y)) + first,
                        static_cast<size_t>(count) * sizeof(Uint32));
        }
        return true;
    }

    const bool redLow = canvas.format->Rshift == 0;
    const Paint paint{redLow ? c.r : c.b, c.g, redLow ? c.b : c.r, c.a,
                      c.r != 255 || c.g != 255 || c.b != 255};
    if (!contiguous) {
        columns.resize(static_cast<size_t>(count));
        for (int x = across.from; x < across.to; ++x) columns[x - across.from] = across.sourceOf(x);
    }
    const RowDrawer drawRow =
        contiguous ? rowDrawer<true>(reading, blend) : rowDrawer<false>(reading, blend);
    for (int y = down.from; y < down.to; ++y) {
        const Uint32* from = rowOf(picture, down.sourceOf(y)) + (contiguous ? first : 0);
        drawRow(from, columns.data(), rowOf(canvas, y) + across.from, count, paint);
    }
    return true;
}

}  // namespace reef
