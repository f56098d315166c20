/*
 * Draws the game's icon with cairo and stores it in an icon theme tree as several PNGs and one
 * SVG. The write method goes through the PNG sizes and then the SVG, and both routes call draw,
 * which scales one fixed design to the size asked for. A file that fails does not stop the others,
 * but it turns the final result false.
 */
#include "tools/assetgen/DesktopIcon.h"

#include <cairo-svg.h>

#include <fstream>
#include <regex>
#include <string>
#include <system_error>

#include "tools/assetgen/BubbleSheet.h"
#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {

std::filesystem::path appsFolder(const std::filesystem::path& iconsDir, const std::string& size) {
    return iconsDir / "hicolor" / size / "apps";
}

// Finishing makes cairo emit what it still holds, so the status is read after it to catch late
// output errors. The surface is released here and must not be used by the caller afterwards.
bool finishSurface(cairo_surface_t* surface) {
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

void DesktopIcon::draw(cairo_t* cr, double size) {
    cairo_save(cr);
    // Drawn once on the 256 pixel design square, so every size is the same picture.
    cairo_scale(cr, size / DESIGN_SIZE, size / DESIGN_SIZE);
    const double s = DESIGN_SIZE;
    // The inset of 8 leaves room for the outline: 6 wide and centred on the path, it reaches out
    // to 5 from the edge.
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
    cairo_restore(cr);
}

bool DesktopIcon::write(const std::filesystem::path& iconsDir) {
    bool written = true;
    for (const int size : PNG_SIZES) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        // The call stands left of the && so that it still runs after an earlier failure; the other
        // way round, one bad size would skip the rest.
        written =
            writePng(appsFolder(iconsDir, folder) / (std::string(NAME) + ".png"), size) && written;
    }
    return writeSvg(appsFolder(iconsDir, "scalable") / (std::string(NAME) + ".svg")) && written;
}

bool DesktopIcon::writePng(const std::filesystem::path& file, int size) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    draw(cr, size);
    cairo_destroy(cr);
    const bool saved = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    // finishSurface comes first because it must release the surface even when saving failed.
    return finishSurface(surface) && saved && !error;
}

bool DesktopIcon::writeSvg(const std::filesystem::path& file) {
    std::string text;
    // The SVG is collected in memory, chunk by chunk, because its text is edited before it reaches
    // the disk.
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &text, DESIGN_SIZE, DESIGN_SIZE);
    // Icon themes measure in pixels; cairo's own default is points.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    draw(cr, DESIGN_SIZE);
    cairo_destroy(cr);
    // The text is complete only once the surface is finished, so this must come before the edit
    // below.
    if (!finishSurface(surface)) return false;
    // cairo names the drawing's group after a surface count of the whole process, which differs
    // from run to run; a fixed name keeps the file the same bytes every time.
    text = std::regex_replace(text, std::regex("id=\"surface[0-9]+\""), "id=\"icon\"");
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Flushing brings a write error into the stream's state before the result is taken; a file
    // that did not open gives false too.
    return !error && static_cast<bool>(out.flush());
}

}  // namespace assetgen
