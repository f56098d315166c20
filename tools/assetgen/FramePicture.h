#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// One frame of a sheet drawn on its own, at the sheet's scale, before the sheet is packed: what
// its pixels are decides how much of the texture it needs. A frame of one colour throughout
// needs only a few pixels of that colour, and a frame whose pixels are another's can show that
// one's rectangle.
class FramePicture {
public:
    // A uniform frame keeps this many texture pixels a side, and the sheet's extruded border
    // around them, so that linear filtering anywhere inside it meets only its own colour.
    static constexpr int UNIFORM_SIDE = 4;

    FramePicture(const SheetFrame& frame, int scale);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isUniform() const { return uniform; }
    bool samePixelsAs(const FramePicture& other) const;
    // The texture pixels it takes in the sheet: all of them, or a few when it is uniform.
    int storedWidth() const;
    int storedHeight() const;
    // Puts its stored pixels into the sheet's surface with their top-left corner at (x, y).
    void copyInto(cairo_surface_t* sheet, int x, int y) const;

private:
    struct SurfaceCloser {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };

    const uint32_t* row(int y) const;
    bool findUniform() const;

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface;
    bool uniform;
};

}  // namespace assetgen
