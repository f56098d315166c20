/*
 * Draws two complete pictures, the loading screen and the icon, each on its own cairo surface, and
 * saves them as PNG files. Both writers follow the same path: create a surface, draw through a
 * context, destroy the context, then pass the surface to a shared helper that ends its life.
 */
#include "tools/assetgen/WholePictures.h"

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/BubbleSheet.h"
#include "tools/assetgen/DesktopIcon.h"
#include "tools/assetgen/MenuSheets.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
// Takes over the surface and releases it whether or not the write succeeds, so callers must not
// touch it afterwards.
bool save(cairo_surface_t* surface, const std::filesystem::path& file) {
    bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
}  // namespace

bool WholePictures::writeLoading(const std::filesystem::path& imagesDir) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, LOADING_W, LOADING_H);
    cairo_t* cr = cairo_create(surface);
    MenuSheets::drawBackdrop(cr, LOADING_W, LOADING_H);
    cairo_save(cr);
    // Centres the logo horizontally; the restore below returns to picture coordinates for the
    // balls and the text.
    cairo_translate(cr, (LOADING_W - MenuSheets::LOGO_W) / 2.0, 300);
    MenuSheets::drawLogo(cr, MenuSheets::LOGO_W, MenuSheets::LOGO_H);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        // The balls stand at x = 270, 320 and 370, with colour indices 0, 3 and 6.
        Painter::glossyBall(cr, LOADING_W / 2.0 - 50 + i * 50, 700, 16,
                            BubbleSheet::colorOf(i * 3));
    }
    Painter::text(cr, "Loading...", LOADING_W / 2.0, 770, 40, Palette::WHITE, Palette::FOAM,
                  Palette::OUTLINE, 3.5);
    cairo_destroy(cr);
    return save(surface, imagesDir / "loading.png");
}

bool WholePictures::writeIcon(const std::filesystem::path& imagesDir) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ICON_SIZE, ICON_SIZE);
    cairo_t* cr = cairo_create(surface);
    DesktopIcon::draw(cr, ICON_SIZE);
    cairo_destroy(cr);
    return save(surface, imagesDir / "icon.png");
}

}  // namespace assetgen
