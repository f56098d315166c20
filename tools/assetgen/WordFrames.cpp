/*
 * Adds frames made of lettering to a sprite sheet. Nothing is painted while they are added: each
 * frame stores a function that the sheet calls later with a cairo context and the frame's size.
 * Praise words and most titles go through one shared word painter, while the new-best badge has a
 * painter of its own.
 */
#include "tools/assetgen/WordFrames.h"

#include <cmath>

#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
// Design pixels; the sheet's scale is applied only when it is written.
constexpr double PRAISE_W = 360.0;
constexpr double PRAISE_H = 110.0;
}  // namespace

void WordFrames::drawWord(cairo_t* cr, double w, double h, const std::string& words,
                          const Rgba& color) {
    cairo_save(cr);
    // A soft glow behind the letters lifts them off a busy board.
    cairo_save(cr);
    // The ellipse is built under a stretched unit circle. Restoring the matrix does not discard
    // the path, so the gradient below can use plain frame coordinates. For 360 x 110 the half-axes
    // are 172.8 and 46.2.
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.48, h * 0.42);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_restore(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.48);
    cairo_pattern_add_color_stop_rgba(glow, 0, color.r, color.g, color.b, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, color.r, color.g, color.b, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops only the local one.
    cairo_pattern_destroy(glow);
    double size = h * 0.62;
    // The shadow: the same words 3 pixels lower in translucent black, with a slightly wider
    // outline than the word itself. It must come first, so that the word covers it.
    Painter::fittedText(cr, words, w / 2, h / 2 + 3, size, w * 0.94, Rgba{0, 0, 0, 0.35},
                        Rgba{0, 0, 0, 0.35}, Rgba{0, 0, 0, 0.35}, size * 0.12);
    Painter::fittedText(cr, words, w / 2, h / 2, size, w * 0.94, color.lighter(0.65),
                        color.darker(0.1), Palette::OUTLINE, size * 0.1);
    cairo_restore(cr);
}

void WordFrames::addWord(SpriteSheet& sheet, const std::string& stem, const std::string& words,
                         double w, double h, const Rgba& color, bool withChinese) {
    // The words and the colour are captured by value because the sheet runs this function long
    // after the arguments are gone.
    DrawFn draw = [words, color](cairo_t* cr, double fw, double fh) {
        drawWord(cr, fw, fh, words, color);
    };
    sheet.add(stem + ".png", w, h, draw);
    if (withChinese) {
        // Both names draw the same pixels, so the sheet lets the second show the first one's
        // rectangle and it costs only a list entry.
        sheet.add(stem + "_cn.png", w, h, draw);
    }
}

void WordFrames::addPraiseWords(SpriteSheet& sheet) {
    struct Praise {
        const char* stem;
        const char* words;
        unsigned color;
        bool chinese;
    };
    static const Praise praises[] = {
        {"cool", "Cool!", 0x4fd3ff, true},           {"good", "Good!", 0x6be36b, true},
        {"great", "Great!", 0xffd23f, true},         {"excellent", "Excellent!", 0xff9a3c, true},
        {"wonderful", "Wonderful!", 0xff6fb5, true}, {"awesome", "Awesome!", 0xb67cff, true},
        {"amazing", "Amazing!", 0xff4f4f, false},
    };
    // Seven words give 13 frames, since "amazing" gets no "_cn" twin.
    for (const auto& praise : praises) {
        addWord(sheet, praise.stem, praise.words, PRAISE_W, PRAISE_H, Rgba::hex(praise.color),
                praise.chinese);
    }
}

void WordFrames::addTitles(SpriteSheet& sheet) {
    addWord(sheet, "ready_go", "Ready? Go!", 480, 150, Rgba::hex(0x6be3ff), true);
    addWord(sheet, "level_up", "Level Up!", 480, 150, Palette::GOLD, true);
    addWord(sheet, "level_cleared", "Level Cleared!", 440, 100, Palette::GOLD, false);
    // The title of the arcade overlay after the last level.
    addWord(sheet, "run_complete", "Run Complete!", 440, 100, Palette::GOLD, false);
    addWord(sheet, "level_failed", "Level Failed", 440, 100, Rgba::hex(0xff7a6b), true);
    for (const char* stem : {"new_highscore", "new_highscore_cn"}) {
        sheet.add(std::string(stem) + ".png", 240, 64, [](cairo_t* cr, double w, double h) {
            // The inset leaves room for the border, which reaches 1.5 pixels outside the path. At
            // a height of 64 the shape is 52 high with a radius of 26, so its ends are half
            // circles.
            Painter::roundedRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
            Painter::linearFill(cr, 6, h - 6, Rgba::hex(0xff5a4e), Rgba::hex(0xb8231a));
            // Keeps the path, which the gold stroke below uses again.
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            Painter::setColor(cr, Palette::GOLD);
            cairo_stroke(cr);
            Painter::text(cr, "New Best!", w / 2, h / 2, h * 0.42, Palette::WHITE,
                          Rgba::hex(0xffe9a0), Rgba::hex(0x5a0a0a), 2.0);
        });
    }
}

}  // namespace assetgen
