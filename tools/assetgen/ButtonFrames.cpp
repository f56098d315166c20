/*
 * Paints round icon buttons with a short word under the icon and registers them in a SpriteSheet
 * as frames that are drawn on demand. The adding methods store lambdas that end in drawIconButton,
 * which takes a body colour from baseOf, has drawIcon paint the icon and then sets the word. Icon
 * shapes are cairo paths measured in multiples of s, so they grow with the button, while their
 * dark rims keep a fixed width. The painting helpers consume the current path, so each part of an
 * icon starts from an empty one.
 */
#include "tools/assetgen/ButtonFrames.h"

#include <cmath>

#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
// Strokes the current path twice, first 4 units wider in the dark colour and then at its own width
// in white, which leaves a rim of 2 units on either side. The first stroke has to preserve the
// path for the second, which then clears it.
void strokeIcon(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width + 4.0);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.9));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    Painter::setColor(cr, Palette::WHITE);
    cairo_stroke(cr);
}

// For closed shapes: the white fill comes second and hides the inner half of the 4 unit outline,
// so a rim of 2 units stays outside and the white area keeps its full size. The path is empty
// afterwards.
void fillIcon(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4.0);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.9));
    cairo_stroke_preserve(cr);
    Painter::setColor(cr, Palette::WHITE);
    cairo_fill(cr);
}

// cx is the front edge of the cone, not the middle of the shape, which runs from cx - 0.9 s to cx.
// Callers shift it left to make room for the waves or the red cross.
void speaker(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.9, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.45, cy - s * 0.3);
    cairo_line_to(cr, cx, cy - s * 0.75);
    cairo_line_to(cr, cx, cy + s * 0.75);
    cairo_line_to(cr, cx - s * 0.45, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.9, cy + s * 0.3);
    cairo_close_path(cr);
    fillIcon(cr);
}

// A shot's dotted path rising off a wall to a ring on its landing cell.
void aimPath(cairo_t* cr, double cx, double cy, double s) {
    const double dots[][2] = {{-0.7, 0.75}, {-0.95, 0.25}, {-0.75, -0.25}, {-0.4, -0.6}};
    for (const auto& dot : dots) {
        // Without a new sub-path cairo would join each dot to the one before it with a straight
        // line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + dot[0] * s, cy + dot[1] * s, s * 0.13, 0, 2 * PI);
    }
    fillIcon(cr);
    // fillIcon has emptied the path, so the ring starts on its own and no line runs to it from the
    // last dot.
    cairo_arc(cr, cx + s * 0.3, cy - s * 0.35, s * 0.42, 0, 2 * PI);
    strokeIcon(cr, s * 0.16);
}

// The path drawn so far as a red stroke on a dark outline: what switches a sound off.
void strokeRed(cairo_t* cr, double s) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The dark stroke is 4 units wider than the red one: at s = 23 that is 8.6 under 4.6. Both
    // pass over the same preserved path.
    cairo_set_line_width(cr, s * 0.2 + 4);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.9));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.2);
    Painter::setColor(cr, Rgba::hex(0xff5a4e));
    cairo_stroke(cr);
}

// A single slash from lower left to upper right, as y grows downwards. It must be drawn after the
// icon it strikes through.
void crossOut(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx - s * 0.8, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 0.8, cy - s * 0.8);
    strokeRed(cr, s);
}

// Offsets are multiples of s, and the shapes reach up to about 1.1 s from (cx, cy). There is no
// default case, so an icon added to the enum without a case here would paint nothing.
void drawIcon(cairo_t* cr, ButtonFrames::Icon icon, double cx, double cy, double s) {
    using Icon = ButtonFrames::Icon;
    switch (icon) {
        case Icon::PLAY:
            cairo_move_to(cr, cx - s * 0.45, cy - s * 0.6);
            cairo_line_to(cr, cx + s * 0.65, cy);
            cairo_line_to(cr, cx - s * 0.45, cy + s * 0.6);
            cairo_close_path(cr);
            fillIcon(cr);
            break;
        case Icon::REPLAY:
            // The arc sweeps 1.8 PI, or 324 degrees, clockwise on screen and leaves a gap of 36
            // degrees at the top. The triangle that follows sits over that gap and points the way
            // the arc runs.
            cairo_arc(cr, cx, cy, s * 0.55, -0.35 * PI, 1.45 * PI);
            strokeIcon(cr, s * 0.22);
            cairo_move_to(cr, cx + s * 0.15, cy - s * 0.95);
            cairo_line_to(cr, cx + s * 0.55, cy - s * 0.5);
            cairo_line_to(cr, cx + s * 0.0, cy - s * 0.3);
            cairo_close_path(cr);
            fillIcon(cr);
            break;
        case Icon::HOME:
            cairo_move_to(cr, cx, cy - s * 0.75);
            cairo_line_to(cr, cx + s * 0.75, cy - s * 0.05);
            cairo_line_to(cr, cx + s * 0.5, cy - s * 0.05);
            cairo_line_to(cr, cx + s * 0.5, cy + s * 0.65);
            cairo_line_to(cr, cx + s * 0.15, cy + s * 0.65);
            cairo_line_to(cr, cx + s * 0.15, cy + s * 0.25);
            cairo_line_to(cr, cx - s * 0.15, cy + s * 0.25);
            cairo_line_to(cr, cx - s * 0.15, cy + s * 0.65);
            cairo_line_to(cr, cx - s * 0.5, cy + s * 0.65);
            cairo_line_to(cr, cx - s * 0.5, cy - s * 0.05);
            cairo_line_to(cr, cx - s * 0.75, cy - s * 0.05);
            cairo_close_path(cr);
            fillIcon(cr);
            break;
        case Icon::SOUND_ON:
            speaker(cr, cx - s * 0.15, cy, s);
            // The two waves have radii of 0.65 s and 0.95 s and open about 50 degrees up and down
            // from the horizontal.
            for (int i = 1; i <= 2; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx - s * 0.1, cy, s * (0.35 + 0.3 * i), -0.28 * PI, 0.28 * PI);
            }
            strokeIcon(cr, s * 0.13);
            break;
        case Icon::AIM_ON:
            aimPath(cr, cx, cy, s);
            break;
        case Icon::AIM_OFF:
            aimPath(cr, cx, cy, s);
            crossOut(cr, cx, cy, s);
            break;
        case Icon::SOUND_OFF:
            speaker(cr, cx - s * 0.2, cy, s);
            // Two separate lines form a cross to the right of the cone. They go into one path, so
            // the outline of one cannot cover the red of the other.
            cairo_move_to(cr, cx + s * 0.3, cy - s * 0.35);
            cairo_line_to(cr, cx + s * 0.95, cy + s * 0.35);
            cairo_move_to(cr, cx + s * 0.95, cy - s * 0.35);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.35);
            strokeRed(cr, s);
            break;
        case Icon::LEVELS:
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    // Squares of 0.42 s at a pitch of 0.53 s leave gaps of 0.11 s. At s = 23 that
                    // is about 2.5 units, less than two rims of 2 units, so the gaps come out
                    // dark.
                    Painter::roundedRect(cr, cx - s * 0.75 + col * s * 0.53,
                                         cy - s * 0.75 + row * s * 0.53, s * 0.42, s * 0.42,
                                         s * 0.1);
                }
            }
            fillIcon(cr);
            break;
        case Icon::NEXT:
            for (int i = 0; i < 2; ++i) {
                // Each triangle is 0.6 s wide and the step is also 0.6 s, so the tip of the first
                // touches the base of the second.
                double x = cx - s * 0.75 + i * s * 0.6;
                cairo_move_to(cr, x, cy - s * 0.55);
                cairo_line_to(cr, x + s * 0.6, cy);
                cairo_line_to(cr, x, cy + s * 0.55);
                cairo_close_path(cr);
            }
            fillIcon(cr);
            // The bar starts only 0.05 s beyond the second tip and is painted afterwards, so its
            // rim lies over that tip.
            cairo_rectangle(cr, cx + s * 0.5, cy - s * 0.55, s * 0.2, s * 1.1);
            fillIcon(cr);
            break;
        case Icon::PAUSE:
            Painter::roundedRect(cr, cx - s * 0.5, cy - s * 0.6, s * 0.35, s * 1.2, s * 0.08);
            Painter::roundedRect(cr, cx + s * 0.15, cy - s * 0.6, s * 0.35, s * 1.2, s * 0.08);
            fillIcon(cr);
            break;
        case Icon::RANK:
            cairo_move_to(cr, cx - s * 0.55, cy - s * 0.7);
            cairo_line_to(cr, cx + s * 0.55, cy - s * 0.7);
            cairo_curve_to(cr, cx + s * 0.55, cy + s * 0.1, cx + s * 0.2, cy + s * 0.2,
                           cx + s * 0.1, cy + s * 0.25);
            cairo_line_to(cr, cx + s * 0.1, cy + s * 0.5);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.7);
            cairo_line_to(cr, cx - s * 0.4, cy + s * 0.7);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.5);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.25);
            cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.2, cx - s * 0.55, cy + s * 0.1,
                           cx - s * 0.55, cy - s * 0.7);
            cairo_close_path(cr);
            // Same order as fillIcon, outline first and fill over its inner half, but written out
            // here because the fill is a gold gradient instead of white.
            cairo_set_line_width(cr, 4.0);
            Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.9));
            cairo_stroke_preserve(cr);
            Painter::linearFill(cr, cy - s * 0.7, cy + s * 0.7, Palette::GOLD.lighter(0.4),
                                Palette::GOLD_DARK);
            cairo_fill(cr);
            break;
        case Icon::BACK:
            // The shaft ends inside the triangle, which is painted second and covers the shaft's
            // round end.
            cairo_move_to(cr, cx + s * 0.6, cy);
            cairo_line_to(cr, cx - s * 0.35, cy);
            strokeIcon(cr, s * 0.28);
            cairo_move_to(cr, cx - s * 0.75, cy);
            cairo_line_to(cr, cx - s * 0.1, cy - s * 0.6);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.6);
            cairo_close_path(cr);
            fillIcon(cr);
            break;
    }
}

// Groups the buttons by colour: green for going on, grey for a switch that is off, and a colour of
// its own for RANK. The default takes REPLAY, SOUND_ON, LEVELS, PAUSE and AIM_ON, and would also
// take any new icon.
Rgba baseOf(ButtonFrames::Icon icon) {
    switch (icon) {
        case ButtonFrames::Icon::PLAY:
        case ButtonFrames::Icon::NEXT:
            return Rgba::hex(0x34b552);
        case ButtonFrames::Icon::HOME:
        case ButtonFrames::Icon::BACK:
            return Palette::BUTTON_ALT;
        case ButtonFrames::Icon::SOUND_OFF:
        case ButtonFrames::Icon::AIM_OFF:
            return Rgba::hex(0x7d8791);
        case ButtonFrames::Icon::RANK:
            return Rgba::hex(0x8a52d6);
        default:
            return Palette::BUTTON;
    }
}
}  // namespace

void ButtonFrames::drawIconButton(cairo_t* cr, double w, double h, Icon icon,
                                  const std::string& word, bool pressed) {
    Painter::roundButton(cr, w, h, baseOf(icon), pressed);
    // A pressed button moves its icon and word down together by 2 units.
    double drop = pressed ? 2.0 : 0.0;
    // The smaller side sets the icon's scale, so a 96 by 96 button gives s = 23.04.
    double s = std::min(w, h) * 0.24;
    // drawIcon changes line width, cap, join and colour. The restore keeps those settings from
    // leaking into the text.
    cairo_save(cr);
    drawIcon(cr, icon, w / 2.0, h * 0.4 + drop, s);
    cairo_restore(cr);
    Painter::fittedText(cr, word, w / 2.0, h * 0.73 + drop, h * 0.15, w * 0.62, Palette::WHITE,
                        Palette::FOAM, Palette::OUTLINE, 2.0);
}

void ButtonFrames::addPair(SpriteSheet& sheet, const std::string& stem, Icon icon,
                           const std::string& word, double size) {
    for (bool pressed : {false, true}) {
        // The lambda captures by value, so it holds its own copy of the word. The frame is drawn
        // after this call has returned, when the caller's string may be gone.
        sheet.add(stem + (pressed ? "_selected.png" : "_normal.png"), size, size,
                  [icon, word, pressed](cairo_t* cr, double w, double h) {
                      drawIconButton(cr, w, h, icon, word, pressed);
                  });
    }
}

namespace {
// A switch's three pictures: "<stem>_normal.png" while it is on, "<stem>_disable.png" while it
// is off, and "<stem>_selected.png" pressed.
void addSwitch(SpriteSheet& sheet, const std::string& stem, ButtonFrames::Icon on,
               const std::string& onWord, ButtonFrames::Icon off, const std::string& offWord,
               double size) {
    sheet.add(stem + "_normal.png", size, size, [on, onWord](cairo_t* cr, double w, double h) {
        ButtonFrames::drawIconButton(cr, w, h, on, onWord, false);
    });
    sheet.add(stem + "_disable.png", size, size, [off, offWord](cairo_t* cr, double w, double h) {
        ButtonFrames::drawIconButton(cr, w, h, off, offWord, false);
    });
    // One pressed picture serves both states, and it shows the icon and word of the on state.
    sheet.add(stem + "_selected.png", size, size, [on, onWord](cairo_t* cr, double w, double h) {
        ButtonFrames::drawIconButton(cr, w, h, on, onWord, true);
    });
}
}  // namespace

void ButtonFrames::addSound(SpriteSheet& sheet, double size) {
    addSwitch(sheet, "sound", Icon::SOUND_ON, "Sound", Icon::SOUND_OFF, "Muted", size);
}

void ButtonFrames::addAimGuide(SpriteSheet& sheet, double size) {
    addSwitch(sheet, "aim_guide", Icon::AIM_ON, "Guide", Icon::AIM_OFF, "No guide", size);
}

}  // namespace assetgen
