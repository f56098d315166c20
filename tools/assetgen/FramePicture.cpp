/*
 * Renders one frame into a surface of its own and answers questions about its pixels: whether they
 * are all one colour, whether they equal another picture's, and how many of them the sheet must
 * store. The constructor does the drawing and the colour test; the other methods read the result.
 */
#include "tools/assetgen/FramePicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace assetgen {

FramePicture::FramePicture(const SheetFrame& frame, int scale)
    : width_(static_cast<int>(std::lround(frame.width * scale))),
      height_(static_cast<int>(std::lround(frame.height * scale))),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    frame.draw(cr, frame.width, frame.height);
    cairo_destroy(cr);
    // Pending drawing must reach memory before findUniform reads the pixels directly.
    cairo_surface_flush(surface.get());
    uniform = findUniform();
}

const uint32_t* FramePicture::row(int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The stride counts bytes and may exceed the row's pixels, so the offset is taken before the
    // cast.
    return reinterpret_cast<const uint32_t*>(data +
                                             y * cairo_image_surface_get_stride(surface.get()));
}

bool FramePicture::findUniform() const {
    // An empty picture has no first pixel to compare with.
    if (width_ <= 0 || height_ <= 0) return false;
    const uint32_t colour = row(0)[0];
    for (int y = 0; y < height_; ++y) {
        const uint32_t* pixels = row(y);
        if (!std::all_of(pixels, pixels + width_, [colour](uint32_t p) { return p == colour; })) {
            return false;
        }
    }
    return true;
}

bool FramePicture::samePixelsAs(const FramePicture& other) const {
    if (width_ != other.width_ || height_ != other.height_) return false;
    for (int y = 0; y < height_; ++y) {
        // Comparing row by row leaves out the padding at the row ends.
        if (std::memcmp(row(y), other.row(y), sizeof(uint32_t) * width_) != 0) return false;
    }
    return true;
}

int FramePicture::storedWidth() const {
    return uniform ? std::min(width_, UNIFORM_SIDE) : width_;
}

int FramePicture::storedHeight() const {
    return uniform ? std::min(height_, UNIFORM_SIDE) : height_;
}

// The sheet must hold 32-bit pixels and have room at (x, y); no bounds are checked here.
void FramePicture::copyInto(cairo_surface_t* sheet, int x, int y) const {
    unsigned char* data = cairo_image_surface_get_data(sheet);
    const int stride = cairo_image_surface_get_stride(sheet);
    for (int line = 0; line < storedHeight(); ++line) {
        auto* target = reinterpret_cast<uint32_t*>(data + (y + line) * stride) + x;
        std::memcpy(target, row(line), sizeof(uint32_t) * storedWidth());
    }
}

}  // namespace assetgen
