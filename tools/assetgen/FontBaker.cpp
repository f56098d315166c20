/*
 * Turns a font face into a bitmap font: a PNG page of outlined glyphs and a text file that says
 * where they are. It works in two passes, because the page's height is known only after the glyphs
 * have been measured and laid out in rows. The glyph list from the first pass drives both the
 * painting and the description, which keeps the two in agreement. The target folder must exist
 * already, since nothing here creates it.
 */
#include "tools/assetgen/FontBaker.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
constexpr int PAGE_WIDTH = 512;
// Empty pixels between glyph boxes and along the page's border, so neighbours do not bleed into
// one another when the texture is filtered. The description states the same 2 as literal text in
// its spacing entry, so change both together.
constexpr int GAP = 2;

// One character's box on the page, with its outline included. The bearings lead from the pen
// position on the baseline to the box's top-left corner; y grows downwards, so bearingY is
// negative for a box that starts above the baseline.
struct Glyph {
    int code = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    double bearingX = 0.0;
    double bearingY = 0.0;
};

// Used for the measuring context and the painting one, so that the measured boxes fit the painted
// glyphs.
void selectFace(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The two _cn styles repeat the values of the styles they are named after.
const std::vector<FontBaker::Style>& FontBaker::styles() {
    static const std::vector<Style> all = {
        {"top_score", 44, Palette::WHITE, Palette::GOLD, Palette::OUTLINE, 3.5},
        {"score", 34, Rgba::hex(0xfff6a0), Rgba::hex(0xffa21f), Rgba::hex(0x4a2200), 3.0},
        {"comb", 38, Rgba::hex(0xffe0f0), Rgba::hex(0xff4f9a), Rgba::hex(0x3a0020), 3.0},
        {"comb_cn", 38, Rgba::hex(0xffe0f0), Rgba::hex(0xff4f9a), Rgba::hex(0x3a0020), 3.0},
        {"default", 36, Palette::WHITE, Palette::FOAM, Palette::OUTLINE, 3.0},
        {"default_small", 27, Palette::WHITE, Palette::FOAM, Palette::OUTLINE, 2.5},
        {"default_small_cn", 27, Palette::WHITE, Palette::FOAM, Palette::OUTLINE, 2.5},
    };
    return all;
}

bool FontBaker::bake(const Style& style, const std::filesystem::path& fontsDir) {
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(probe);
    selectFace(measure, style.size);
    cairo_font_extents_t font;
    cairo_font_extents(measure, &font);
    int base = static_cast<int>(std::ceil(font.ascent));
    int lineHeight = static_cast<int>(std::ceil(font.ascent + font.descent));
    // The outline reaches outlineWidth beyond the letter, and one more pixel takes its soft edge:
    // a width of 3.5 gives a pad of 5.
    int pad = static_cast<int>(std::ceil(style.outlineWidth)) + 1;

    std::vector<Glyph> glyphs;
    int x = GAP;
    int y = GAP;
    int rowHeight = 0;
    for (int code = FIRST_CHAR; code <= LAST_CHAR; ++code) {
        char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t extents;
        cairo_text_extents(measure, text, &extents);
        Glyph glyph;
        glyph.code = code;
        glyph.xadvance = static_cast<int>(std::lround(extents.x_advance));
        // A space has nothing to paint, so its width stays 0. That makes the painting loop skip
        // it, while it still gets its line and advance in the description.
        if (code != ' ') {
            // Rounding the bearing down can move the box left by almost a pixel, which the extra 1
            // in the size makes up for. With bearing 2.4, width 20.3 and pad 4, the box runs from
            // -2 to 28 and the letter ends at 22.7.
            glyph.bearingX = std::floor(extents.x_bearing) - pad;
            glyph.bearingY = std::floor(extents.y_bearing) - pad;
            glyph.width = static_cast<int>(std::ceil(extents.width)) + 2 * pad + 1;
            glyph.height = static_cast<int>(std::ceil(extents.height)) + 2 * pad + 1;
        }
        // Starts a new row when the glyph and its gap do not fit: at x 480 a width of 30 just fits
        // (480 + 30 + 2 = 512), and 31 wraps.
        if (x + glyph.width + GAP > PAGE_WIDTH) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        glyph.xoffset = static_cast<int>(glyph.bearingX);
        // The font file measures from the top of the line, not from the baseline: with base 34 and
        // bearingY -31 the box starts 3 pixels down.
        glyph.yoffset = base + static_cast<int>(glyph.bearingY);
        x += glyph.width + GAP;
        rowHeight = std::max(rowHeight, glyph.height);
        glyphs.push_back(glyph);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(probe);
    int pageHeight = y + rowHeight + GAP;

    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PAGE_WIDTH, pageHeight);
    cairo_t* cr = cairo_create(page);
    selectFace(cr, style.size);
    double capHeight = style.size * 0.73;
    for (const Glyph& glyph : glyphs) {
        if (glyph.width == 0) {
            continue;
        }
        char text[2] = {static_cast<char>(glyph.code), 0};
        // Takes the bearing back out, so that the box, not the pen, lands on the glyph's place: x
        // 2 with bearing -2 puts the pen at 4.
        double originX = glyph.x - glyph.bearingX;
        double baseline = glyph.y - glyph.bearingY;
        cairo_new_path(cr);
        cairo_move_to(cr, originX, baseline);
        cairo_text_path(cr, text);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on its path, so half of the doubled width falls inside the letter,
        // where the fill painted afterwards covers it.
        cairo_set_line_width(cr, style.outlineWidth * 2.0);
        Painter::setColor(cr, style.outline);
        cairo_stroke_preserve(cr);
        Painter::linearFill(cr, baseline - capHeight, baseline, style.top, style.bottom);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    std::string pageName = style.name + "_0.png";
    bool written =
        cairo_surface_write_to_png(page, (fontsDir / pageName).c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);

    std::ostringstream fnt;
    fnt << "info face=\"DejaVu Sans\" size=" << static_cast<int>(style.size)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
           "spacing=2,2\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << PAGE_WIDTH
        << " scaleH=" << pageHeight << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& glyph : glyphs) {
        fnt << "char id=" << glyph.code << " x=" << glyph.x << " y=" << glyph.y
            << " width=" << glyph.width << " height=" << glyph.height
            << " xoffset=" << glyph.xoffset << " yoffset=" << glyph.yoffset
            << " xadvance=" << glyph.xadvance << " page=0 chnl=15\n";
    }
    std::ofstream out(fontsDir / (style.name + ".fnt"), std::ios::binary);
    out << fnt.str();
    return written && static_cast<bool>(out);
}

}  // namespace assetgen
