/*
 * Lays the frames of all sheets out in one grid and writes it as a PNG. It first counts the frames
 * to size the image, paints the backdrop, then runs each frame's draw function in its own cell and
 * labels it. One running index across the sheets decides the cell, so a sheet continues where the
 * last one stopped.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>

#include "tools/assetgen/Painter.h"

namespace assetgen {

namespace {
constexpr double CELL = 170.0;
constexpr double PICTURE = 140.0;
constexpr int COLUMNS = 12;
}  // namespace

bool ContactSheet::write(const std::vector<SpriteSheet>& sheets,
                         const std::filesystem::path& file) {
    std::size_t count = 0;
    for (const auto& sheet : sheets) {
        count += sheet.frames().size();
    }
    // Rounds up to whole rows: 25 frames give (25 + 11) / 12 = 3.
    int rows = static_cast<int>((count + COLUMNS - 1) / COLUMNS);
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, static_cast<int>(CELL * COLUMNS), static_cast<int>(CELL * rows));
    cairo_t* cr = cairo_create(surface);
    // A checker backdrop shows where frames are transparent.
    for (int y = 0; y < rows * CELL; y += 10) {
        for (int x = 0; x < COLUMNS * CELL; x += 10) {
            Painter::setColor(cr, ((x + y) / 10) % 2 ? Rgba::hex(0x4a5560) : Rgba::hex(0x3a4450));
            cairo_rectangle(cr, x, y, 10, 10);
            cairo_fill(cr);
        }
    }
    std::size_t index = 0;
    for (const auto& sheet : sheets) {
        for (const auto& frame : sheet.frames()) {
            double x = (index % COLUMNS) * CELL;
            double y = (index / COLUMNS) * CELL;
            // Shrinks large frames but never enlarges small ones: 200 by 150 gets 0.7 and becomes
            // 140 by 105.
            double fit = std::min(1.0, PICTURE / std::max(frame.width, frame.height));
            cairo_save(cr);
            cairo_translate(cr, x + (CELL - frame.width * fit) / 2,
                            y + 4 + (PICTURE - frame.height * fit) / 2);
            cairo_scale(cr, fit, fit);
            // Clips to the frame's own box, so paint beyond it cannot reach a neighbouring cell.
            // The restore lifts clip and scale before the label is drawn.
            cairo_rectangle(cr, 0, 0, frame.width, frame.height);
            cairo_clip(cr);
            frame.draw(cr, frame.width, frame.height);
            cairo_restore(cr);
            Painter::text(cr, sheet.name() + "/" + frame.name, x + CELL / 2, y + CELL - 14, 10,
                          Rgba::hex(0xffffff), Rgba::hex(0xffffff), Rgba::hex(0x000000), 1.5,
                          false);
            ++index;
        }
    }
    cairo_destroy(cr);
    // A surface that could not be created carries its error status into this call, so that failure
    // also returns false.
    bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace assetgen
