/*
 * Provides the Cairo drawing steps that the sheets are composed from. The path helpers only add an
 * outline to the context and the fill helpers only set the source, so a caller builds a path,
 * picks a source and then fills or strokes. The larger shapes combine these helpers between a save
 * and a restore, which keeps their line widths, fonts and sources from leaking to the caller. They
 * paint from back to front, so the order of their steps decides what stays visible.
 */
#include "tools/assetgen/Painter.h"

#include <cmath>

#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
const char* const FONT_FAMILY = "DejaVu Sans";

// Shared by measuring and drawing, so that a measured width matches the text drawn later.
void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, FONT_FAMILY, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

void addStop(cairo_pattern_t* pattern, double at, const Rgba& color) {
    cairo_pattern_add_color_stop_rgba(pattern, at, color.r, color.g, color.b, color.a);
}
}  // namespace

void Painter::setColor(cairo_t* cr, const Rgba& color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void Painter::roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Caps the radius at half the shorter side, where the ends become half circles: 40 asked on a
    // 30 high box gives 15.
    double r = std::min(radius, std::min(w, h) / 2.0);
    // Starts a fresh subpath, otherwise Cairo would draw a line from the last point to the first
    // arc. The straight sides need no calls, since each arc is joined to the one before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Walks around the centre, alternating outer and inner radius. Five points give ten corners 36
// degrees apart, the first straight up; a positive turn rotates the star clockwise on screen.
void Painter::starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                       double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double angle = -PI / 2 + turn + i * PI / points;
        double radius = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

// Two mirrored curves run from the tip to the notch and back. With size 20 the tip lies 10 below
// cy and the notch 4.5 above it.
void Painter::heartPath(cairo_t* cr, double cx, double cy, double size) {
    double s = size / 2.0;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - s * 1.6, cy - s * 0.1, cx - s * 0.7, cy - s * 1.3, cx, cy - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.7, cy - s * 1.3, cx + s * 1.6, cy - s * 0.1, cx, cy + s);
    cairo_close_path(cr);
}

void Painter::linearFill(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(pattern, 0.0, top);
    addStop(pattern, 1.0, bottom);
    cairo_set_source(cr, pattern);
    // The context holds its own reference to the pattern, so this only gives up ours. Beyond y0
    // and y1 the end colours carry on.
    cairo_pattern_destroy(pattern);
}

void Painter::radialFill(cairo_t* cr, double cx, double cy, double r, const Rgba& inner,
                         const Rgba& outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(pattern, 0.0, inner);
    addStop(pattern, 1.0, outer);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

void Painter::glossyBall(cairo_t* cr, double cx, double cy, double r, const Rgba& base) {
    cairo_save(cr);
    // A soft shadow just below the ball sets it on the water.
    double shadowR = r * 1.06;
    // The shadow fades out between 0.85 r and 1.06 r. Its centre is 0.06 r lower, so it meets the
    // ball's top but reaches 1.12 r below the centre, room the canvas must have.
    cairo_pattern_t* shadow =
        cairo_pattern_create_radial(cx, cy + r * 0.06, r * 0.85, cx, cy + r * 0.06, shadowR);
    addStop(shadow, 0.0, Rgba{0, 0.02, 0.08, 0.45});
    addStop(shadow, 1.0, Rgba{0, 0.02, 0.08, 0.0});
    cairo_arc(cr, cx, cy + r * 0.06, shadowR, 0, 2 * PI);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    // The inner circle lies up and to the left, which makes the light seem to come from there. The
    // last stops darken quickly from 0.92 on to form the rim.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    addStop(body, 0.0, base.lighter(0.45));
    addStop(body, 0.55, base);
    addStop(body, 0.92, base.darker(0.35));
    addStop(body, 1.0, base.darker(0.55));
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Light scattered up from the water below gives the lower rim a soft glow.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, cy, 0, cy + r);
    addStop(rim, 0.0, base.withAlpha(0.0));
    addStop(rim, 1.0, base.lighter(0.35).withAlpha(0.55));
    // Traces a crescent: out along the lower edge, then back along a smaller circle set 0.1 r
    // lower. At the very bottom it is 0.06 r thick.
    cairo_arc(cr, cx, cy, r * 0.96, 0.15 * PI, 0.85 * PI);
    cairo_arc_negative(cr, cx, cy + r * 0.1, r * 0.8, 0.85 * PI, 0.15 * PI);
    cairo_close_path(cr);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.28, cy - r * 0.42);
    cairo_scale(cr, r * 0.5, r * 0.32);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    // Restored before the gradient is set, so only the highlight's outline is squashed and its
    // fade stays circular.
    cairo_restore(cr);
    radialFill(cr, cx - r * 0.28, cy - r * 0.45, r * 0.5, Rgba{1, 1, 1, 0.95}, Rgba{1, 1, 1, 0.0});
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.42, cy + r * 0.38, r * 0.09, 0, 2 * PI);
    setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);

    // Half of the 1.2 line lies outside its path, so a radius of r - 0.6 puts the outer edge
    // exactly at r.
    cairo_arc(cr, cx, cy, r - 0.6, 0, 2 * PI);
    setColor(cr, base.darker(0.6).withAlpha(0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Painter::goldStar(cairo_t* cr, double cx, double cy, double r, bool lit) {
    cairo_save(cr);
    starPath(cr, cx, cy, r, r * 0.48, 5);
    if (lit) {
        radialFill(cr, cx - r * 0.2, cy - r * 0.3, r * 1.2, Palette::GOLD.lighter(0.6),
                   Palette::GOLD_DARK);
    } else {
        radialFill(cr, cx, cy, r, Rgba::hex(0x24455e), Rgba::hex(0x0f2436));
    }
    cairo_fill_preserve(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The floor keeps small stars outlined: r = 13 would give 1.17 and gets 1.5, while r = 30
    // gives 2.7.
    cairo_set_line_width(cr, std::max(1.5, r * 0.09));
    setColor(cr, lit ? Rgba::hex(0x8a5200) : Rgba::hex(0x6f9ab8, 0.8));
    cairo_stroke(cr);
    if (lit) {
        starPath(cr, cx, cy - r * 0.05, r * 0.55, r * 0.26, 5);
        setColor(cr, Rgba{1, 1, 1, 0.35});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Painter::text(cairo_t* cr, const std::string& words, double cx, double cy, double size,
                   const Rgba& top, const Rgba& bottom, const Rgba& outline, double outlineWidth,
                   bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    double x = cx - extents.x_advance / 2.0;
    // The baseline comes from the font's ascent and descent, not from the letters, so different
    // words of one size line up. With size 20, ascent 18 and descent 5 it lies 6.5 - 0.8 = 5.7
    // below cy.
    double y = cy + (font.ascent - font.descent) / 2.0 - size * 0.04;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, words.c_str());
    if (outlineWidth > 0.0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke is centred on the letter edge and the fill painted afterwards hides its inner
        // half, so the width is doubled to leave outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2.0);
        setColor(cr, outline);
        cairo_stroke_preserve(cr);
    }
    linearFill(cr, cy - size / 2.0, cy + size / 2.0, top, bottom);
    cairo_fill(cr);
    cairo_restore(cr);
}

double Painter::textWidth(cairo_t* cr, const std::string& words, double size, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_restore(cr);
    // This is the advance of the words; an outline adds to it on both sides.
    return extents.x_advance;
}

void Painter::fittedText(cairo_t* cr, const std::string& words, double cx, double cy, double size,
                         double maxWidth, const Rgba& top, const Rgba& bottom, const Rgba& outline,
                         double outlineWidth) {
    double width = textWidth(cr, words, size);
    // Text is never enlarged. At size 36, words 300 wide in a 240 box drop to 28.8, and an outline
    // of 3 shrinks in step to 2.4. The size must not be zero, as the outline is divided by it.
    double fitted = width > maxWidth ? size * maxWidth / width : size;
    text(cr, words, cx, cy, fitted, top, bottom, outline, outlineWidth * fitted / size);
}

void Painter::pillButton(cairo_t* cr, double w, double h, const Rgba& base, bool pressed,
                         const std::string& words) {
    cairo_save(cr);
    double inset = 3.0;
    double drop = pressed ? 2.0 : 0.0;
    // The 5 pixels left out are the lip under the face. With h = 90 the face is 79 high, at y 3 to
    // 82, above an edge reaching 87; pressing lowers the face by 2 and leaves a lip of 3.
    double face = h - inset * 2 - 5.0;
    roundedRect(cr, inset, inset + 5.0, w - inset * 2, face, face / 2.0);
    setColor(cr, base.darker(0.55));
    cairo_fill(cr);
    roundedRect(cr, inset, inset + drop, w - inset * 2, face, face / 2.0);
    Rgba body = pressed ? base.darker(0.2) : base;
    linearFill(cr, inset + drop, inset + drop + face, body.lighter(0.35), body.darker(0.15));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, Palette::OUTLINE.withAlpha(0.85));
    cairo_stroke(cr);
    roundedRect(cr, inset + face * 0.35, inset + drop + 4.0, w - inset * 2 - face * 0.7,
                face * 0.36, face * 0.18);
    setColor(cr, Rgba{1, 1, 1, pressed ? 0.18 : 0.32});
    cairo_fill(cr);
    // The label follows the pressed face and shrinks to keep clear of the round ends: a 360 by 90
    // button allows it 273.1 pixels.
    fittedText(cr, words, w / 2.0, inset + drop + face / 2.0, face * 0.5, w - face * 1.1,
               Palette::WHITE, Palette::FOAM, Palette::OUTLINE, face * 0.06);
    cairo_restore(cr);
}

void Painter::roundButton(cairo_t* cr, double w, double h, const Rgba& base, bool pressed) {
    cairo_save(cr);
    double r = std::min(w, h) / 2.0 - 3.0;
    double cx = w / 2.0;
    double cy = h / 2.0 - 2.0;
    double drop = pressed ? 2.0 : 0.0;
    // The dark disc stays put while the face moves, so the visible lip shrinks from 4 pixels to 2
    // when pressed.
    cairo_arc(cr, cx, cy + 4.0, r, 0, 2 * PI);
    setColor(cr, base.darker(0.55));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + drop, r, 0, 2 * PI);
    Rgba body = pressed ? base.darker(0.2) : base;
    radialFill(cr, cx - r * 0.3, cy + drop - r * 0.4, r * 1.4, body.lighter(0.4), body.darker(0.2));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, Palette::OUTLINE.withAlpha(0.85));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + drop - r * 0.45);
    cairo_scale(cr, r * 0.62, r * 0.34);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    setColor(cr, Rgba{1, 1, 1, pressed ? 0.15 : 0.28});
    cairo_fill(cr);
    cairo_restore(cr);
}

void Painter::panel(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_save(cr);
    // The shadow takes the lowest 6 pixels, so everything drawn stays within the given h. For 500
    // by 320 at the origin the wood ends at y 314 and the glass spans 12 to 302.
    roundedRect(cr, x, y + 6, w, h - 6, radius);
    setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 6, radius);
    linearFill(cr, y, y + h, Rgba::hex(0x8a5a32), Rgba::hex(0x5a361c));
    cairo_fill(cr);
    double border = 12.0;
    roundedRect(cr, x + border, y + border, w - border * 2, h - 6 - border * 2, radius * 0.7);
    linearFill(cr, y + border, y + h - border, Rgba::hex(0x1a7fb0, 0.96),
               Rgba::hex(0x0a3d66, 0.96));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.0);
    setColor(cr, Rgba::hex(0x3b2210));
    cairo_stroke(cr);
    // Rivets on the wooden rim.
    double inset = border / 2.0;
    // Each rivet sits 12 in from the wood's edges on both axes; the extra 6 in the lower pair
    // skips the shadow strip.
    double corners[4][2] = {{x + inset + 6, y + inset + 6},
                            {x + w - inset - 6, y + inset + 6},
                            {x + inset + 6, y + h - 6 - inset - 6},
                            {x + w - inset - 6, y + h - 6 - inset - 6}};
    for (auto& corner : corners) {
        cairo_arc(cr, corner[0], corner[1], 3.5, 0, 2 * PI);
        setColor(cr, Palette::GOLD);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

double Painter::Random::next() {
    // Unsigned arithmetic wraps without error, so a seed always yields the same sequence.
    state_ = state_ * 1103515245u + 12345u;
    // Drops the 8 lowest bits, the least random ones in such a generator, and divides the next 24
    // by 2 to the 24th, giving 0 up to but not including 1.
    return ((state_ >> 8) & 0xFFFFFF) / double(0x1000000);
}

}  // namespace assetgen
