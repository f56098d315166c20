#include "tools/assetgen/WholePictures.h"

#include <cairo.h>

#include <cmath>

#include "tools/assetgen/BubbleSheet.h"
#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/MenuSheets.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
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
    cairo_translate(cr, (LOADING_W - MenuSheets::LOGO_W) / 2.0, 300);
    MenuSheets::drawLogo(cr, MenuSheets::LOGO_W, MenuSheets::LOGO_H);
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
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
    double s = ICON_SIZE;
    Painter::roundedRect(cr, 8, 8, s - 16, s - 16, 52);
    Painter::linearFill(cr, 8, s - 8, Palette::SHALLOW_WATER, Palette::DEEP_WATER);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    Painter::setColor(cr, Palette::GOLD);
    cairo_stroke(cr);
    // Three bubbles in a little pyramid, the game in one glance.
    Painter::glossyBall(cr, s * 0.36, s * 0.62, s * 0.17, BubbleSheet::colorOf(0));
    Painter::glossyBall(cr, s * 0.64, s * 0.62, s * 0.17, BubbleSheet::colorOf(5));
    Painter::glossyBall(cr, s * 0.5, s * 0.36, s * 0.17, BubbleSheet::colorOf(2));
    cairo_arc(cr, s * 0.2, s * 0.24, 8, 0, 2 * PI);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_stroke(cr);
    cairo_destroy(cr);
    return save(surface, imagesDir / "icon.png");
}

}  // namespace assetgen
