/*
 * Draws the animated creatures and the hatching egg as cairo shapes, one function per creature,
 * and registers their numbered frames in a SpriteSheet. addTo stores a lambda per frame that
 * passes the frame number, or for the walking tortoise a leg step, to the drawing function. Those
 * functions turn the number into a phase, a pose or a stage, and paint from back to front so that
 * later parts hide the joints of earlier ones. Most shapes go through outlineFill, which uses up
 * the current path. Frame numbers start at 1.
 */
#include "tools/assetgen/CreatureFrames.h"

#include <cmath>
#include <string>

#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/NumberedName.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
// The egg frames have their own size, taller than wide. Fixed offsets in egg, such as the spot
// spacing and the crack, are laid out for it.
constexpr double EGG_W = 64.0;
constexpr double EGG_H = 76.0;

// Expects a finished path and leaves it empty. The gradient's y0 and y1 and the 2 unit line are
// measured in the current coordinates, so callers that scale a circle into an ellipse restore the
// matrix first. Unlike the button icons, the outline is stroked over the fill here.
void outlineFill(cairo_t* cr, const Rgba& top, const Rgba& bottom, double y0, double y1) {
    Painter::linearFill(cr, y0, y1, top, bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.85));
    cairo_stroke(cr);
}

// The path must be empty on entry, or cairo_arc would draw a line from the old point to the eye.
void eye(cairo_t* cr, double x, double y, double r, bool closed) {
    if (closed) {
        // Angles from 0.1 PI to 0.9 PI run along the lower half, as y grows downwards, so a shut
        // eye is a curve that sags.
        cairo_arc(cr, x, y, r, 0.1 * PI, 0.9 * PI);
        cairo_set_line_width(cr, 1.8);
        Painter::setColor(cr, Palette::OUTLINE);
        cairo_stroke(cr);
        return;
    }
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    Painter::setColor(cr, Palette::WHITE);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke(cr);
    // The pupil sits to the right, the way the creatures face. It reaches 0.25 r + 0.55 r = 0.8 r
    // and so stays inside the white.
    cairo_arc(cr, x + r * 0.25, y, r * 0.55, 0, 2 * PI);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_fill(cr);
    cairo_arc(cr, x + r * 0.05, y - r * 0.3, r * 0.2, 0, 2 * PI);
    Painter::setColor(cr, Palette::WHITE);
    cairo_fill(cr);
}

// A tortoise facing right; step moves the legs, tucked hides head and legs in the shell.
void tortoise(cairo_t* cr, double w, double h, double step, bool tucked, double headDip) {
    const Rgba skin = Rgba::hex(0x8fd16a);
    const Rgba shell = Rgba::hex(0x3f8a3a);
    // The line on which the shell rests. Legs, neck, tail, dome and rim are all placed from it.
    double body = h * 0.62;
    if (!tucked) {
        for (int leg = 0; leg < 4; ++leg) {
            double baseX = w * (0.28 + 0.16 * leg);
            // Neighbouring legs swing in opposite directions: a step of 1 moves them by -6, 6, -6
            // and 6 units, and a step of 0 stands them straight.
            double swing = ((leg % 2) ? step : -step) * 6;
            Painter::roundedRect(cr, baseX - 6 + swing, body - 4, 13, h * 0.3, 5);
            outlineFill(cr, skin, skin.darker(0.25), body, h);
        }
        cairo_move_to(cr, w * 0.66, body - 4);
        // headDip lowers the far end of the neck together with head, eye and mouth, while the root
        // of the neck stays at the shell.
        cairo_curve_to(cr, w * 0.72, h * 0.5 + headDip, w * 0.76, h * 0.46 + headDip, w * 0.8,
                       h * 0.42 + headDip);
        // The neck is one curve stroked twice, the second time 4 units narrower in the skin
        // colour, which leaves a dark rim of 2 units on each side. The head drawn next covers the
        // round end.
        cairo_set_line_width(cr, h * 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.85));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, h * 0.16 - 4);
        Painter::setColor(cr, skin);
        cairo_stroke(cr);
        cairo_arc(cr, w * 0.83, h * 0.42 + headDip, h * 0.17, 0, 2 * PI);
        outlineFill(cr, skin.lighter(0.1), skin.darker(0.2), h * 0.25, h * 0.6);
        eye(cr, w * 0.86, h * 0.37 + headDip, 3.6, false);
        cairo_arc(cr, w * 0.88, h * 0.47 + headDip, 3, 0.1 * PI, 0.8 * PI);
        cairo_set_line_width(cr, 1.5);
        Painter::setColor(cr, Palette::OUTLINE);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.14, body - 6);
        cairo_line_to(cr, w * 0.04, body - 2 + step * 2);
        cairo_line_to(cr, w * 0.16, body + 2);
        cairo_close_path(cr);
        outlineFill(cr, skin, skin.darker(0.2), body - 6, body + 2);
    }
    cairo_save(cr);
    cairo_translate(cr, w * 0.48, body);
    // PI to 2 PI is the upper half of a unit circle, stretched here into a dome. cairo keeps the
    // path when the matrix is restored, so the outline is then stroked at an even width instead of
    // being stretched as well.
    cairo_scale(cr, w * 0.36, h * 0.5);
    cairo_arc(cr, 0, 0, 1, PI, 2 * PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    outlineFill(cr, shell.lighter(0.3), shell.darker(0.2), body - h * 0.5, body);
    cairo_save(cr);
    for (int i = -1; i <= 1; ++i) {
        double cx = w * 0.48 + i * w * 0.16;
        // The middle plate sits higher than the outer two, following the curve of the dome.
        double cy = body - h * (i == 0 ? 0.3 : 0.18);
        Painter::starPath(cr, cx, cy, h * 0.1, h * 0.08, 6, PI / 6);
        Painter::setColor(cr, shell.lighter(0.45).withAlpha(0.8));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Painted last to cover the lower edge of the dome and the place where the legs meet it.
    Painter::roundedRect(cr, w * 0.1, body - 3, w * 0.76, 7, 3.5);
    outlineFill(cr, Rgba::hex(0xd9c27a), Rgba::hex(0xa8903f), body - 3, body + 4);
}

void sleepingTortoise(cairo_t* cr, double w, double h, int frame) {
    tortoise(cr, w, h, 0, true, 0);
    cairo_save(cr);
    // Three "z"s drift up and away, one frame at a time.
    for (int i = 0; i < 3; ++i) {
        // The three letters are a third of the way apart, and each frame moves them on by a
        // quarter. Frame 1 gives t = 0, 0.33 and 0.67, frame 4 gives 0.75, 0.08 and 0.42. A fifth
        // frame would equal the first, so the loop closes without a jump.
        double t = std::fmod((frame - 1) / 4.0 + i / 3.0, 1.0);
        double x = w * (0.72 + 0.2 * t);
        double y = h * (0.45 - 0.4 * t);
        Painter::text(cr, "z", x, y, 10 + 8 * t, Palette::WHITE, Palette::FOAM, Palette::OUTLINE,
                      1.4);
    }
    cairo_restore(cr);
}

// Frame 1 is the whole egg, frame 2 adds a crack, frame 3 lengthens it and frame 4 breaks it open.
void egg(cairo_t* cr, double w, double h, int frame) {
    double cx = w / 2;
    if (frame <= 3) {
        cairo_save(cr);
        cairo_translate(cr, cx, h * 0.55);
        cairo_scale(cr, w * 0.4, h * 0.44);
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        outlineFill(cr, Rgba::hex(0xfff6de), Rgba::hex(0xd8c59a), h * 0.1, h);
        for (int spot = 0; spot < 4; ++spot) {
            cairo_arc(cr, cx + (spot - 1.5) * 9, h * (0.4 + 0.12 * (spot % 2)), 4, 0, 2 * PI);
            Painter::setColor(cr, Rgba::hex(0x7cc46a, 0.8));
            cairo_fill(cr);
        }
        if (frame >= 2) {
            cairo_move_to(cr, cx - 18, h * 0.45);
            cairo_line_to(cr, cx - 8, h * 0.52);
            cairo_line_to(cr, cx - 1, h * 0.42);
            cairo_line_to(cr, cx + 7, h * 0.54);
            if (frame >= 3) {
                cairo_line_to(cr, cx + 13, h * 0.44);
                cairo_line_to(cr, cx + 20, h * 0.5);
                // Goes back to the third point of the crack, so that a branch grows upwards from
                // it.
                cairo_move_to(cr, cx - 1, h * 0.42);
                cairo_line_to(cr, cx + 2, h * 0.3);
            }
            cairo_set_line_width(cr, 2.2);
            Painter::setColor(cr, Palette::OUTLINE);
            cairo_stroke(cr);
        }
        return;
    }
    // Broken open: the shell halves and a baby tortoise peeking out.
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.68);
    cairo_scale(cr, w * 0.4, h * 0.3);
    // 0 to PI is the lower half of the circle: the bowl of the shell.
    cairo_arc(cr, 0, 0, 1, 0, PI);
    cairo_restore(cr);
    // Starts a second sub-path at the left edge. The odd points rise 8 units, which makes three
    // teeth, and closing the path runs straight back along their base, so the teeth are filled on
    // top of the bowl.
    cairo_move_to(cr, cx - w * 0.4, h * 0.68);
    for (int i = 0; i <= 6; ++i) {
        cairo_line_to(cr, cx - w * 0.4 + i * w * 0.8 / 6, h * 0.68 - (i % 2 ? 8 : 0));
    }
    cairo_close_path(cr);
    outlineFill(cr, Rgba::hex(0xfff6de), Rgba::hex(0xd8c59a), h * 0.6, h);
    // The head comes after the bowl and hides the tip of the middle tooth.
    cairo_arc(cr, cx, h * 0.5, 12, 0, 2 * PI);
    outlineFill(cr, Rgba::hex(0xa5e07e), Rgba::hex(0x6fb24e), h * 0.35, h * 0.65);
    eye(cr, cx - 4, h * 0.47, 3, false);
    eye(cr, cx + 5, h * 0.47, 3, false);
    cairo_save(cr);
    cairo_translate(cr, cx + 2, h * 0.18);
    cairo_rotate(cr, 0.5);
    // The scale is set after the rotation, so the ellipse is flattened along its own axes and then
    // tilted. The other way round would skew the cap.
    cairo_scale(cr, 11, 7);
    cairo_arc(cr, 0, 0, 1, PI, 2 * PI);
    cairo_restore(cr);
    outlineFill(cr, Rgba::hex(0xfff6de), Rgba::hex(0xd8c59a), 0, h * 0.3);
}

void fish(cairo_t* cr, double w, double h, int frame) {
    // Nine frames cover one full sine cycle. The divisor must match the frame count in addTo, or
    // the loop would jump at its end.
    double wag = std::sin((frame - 1) / 9.0 * 2 * PI);
    const Rgba body = Rgba::hex(0xff9a3c);
    cairo_move_to(cr, w * 0.2, h * 0.5);
    // Both tail tips move up or down together by up to 0.08 h, while the root stays fixed under
    // the body drawn next.
    cairo_line_to(cr, w * 0.04, h * (0.22 + 0.08 * wag));
    cairo_line_to(cr, w * 0.06, h * (0.78 + 0.08 * wag));
    cairo_close_path(cr);
    outlineFill(cr, body.lighter(0.2), body.darker(0.2), h * 0.2, h * 0.8);
    cairo_save(cr);
    cairo_translate(cr, w * 0.54, h * 0.5);
    cairo_scale(cr, w * 0.38, h * 0.34);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    outlineFill(cr, body.lighter(0.35), body.darker(0.25), h * 0.16, h * 0.84);
    for (int i = 0; i < 2; ++i) {
        double x = w * (0.42 + 0.16 * i);
        // The stripe ends at 0.2 h and 0.8 h stay inside the body, whose ellipse spans about 0.18
        // h to 0.82 h at the left stripe.
        cairo_move_to(cr, x, h * 0.2);
        cairo_curve_to(cr, x + 6, h * 0.4, x + 6, h * 0.6, x, h * 0.8);
        cairo_set_line_width(cr, 5);
        Painter::setColor(cr, Palette::WHITE.withAlpha(0.85));
        cairo_stroke(cr);
    }
    cairo_move_to(cr, w * 0.5, h * 0.62);
    // The fin's tip moves left as wag rises, so it beats in time with the tail.
    cairo_line_to(cr, w * (0.42 - 0.04 * wag), h * 0.8);
    cairo_line_to(cr, w * 0.6, h * 0.7);
    cairo_close_path(cr);
    outlineFill(cr, body, body.darker(0.3), h * 0.6, h * 0.8);
    eye(cr, w * 0.76, h * 0.42, 5.5, false);
    cairo_arc(cr, w * 0.88, h * 0.58, 3, 0.6 * PI, 1.3 * PI);
    cairo_set_line_width(cr, 1.6);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke(cr);
}

void crab(cairo_t* cr, double w, double h, int frame) {
    double phase = (frame - 1) / 9.0 * 2 * PI;
    const Rgba shell = Rgba::hex(0xe8453a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        for (int leg = 0; leg < 3; ++leg) {
            // The legs of one side are 2.1 radians apart, about a third of a cycle, and the two
            // sides are half a cycle apart, so they don't all lift together.
            double lift = std::sin(phase + leg * 2.1 + (side > 0 ? PI : 0)) * 5;
            double x0 = w / 2 + side * (10 + leg * 7);
            cairo_move_to(cr, x0, h * 0.62);
            cairo_line_to(cr, x0 + side * 14, h * 0.72 - lift);
            // The knee moves both ways, but the foot only rises: the clamp keeps it from sinking
            // below 0.95 h.
            cairo_line_to(cr, x0 + side * 18, h * 0.95 - std::max(0.0, lift));
        }
    }
    // All six legs are in one path, so the whole dark stroke lies beneath the whole red one and no
    // leg's outline cuts across another leg.
    cairo_set_line_width(cr, 6);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    Painter::setColor(cr, shell.darker(0.1));
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        // Doubling the phase opens and shuts the claws twice in one loop, by up to 0.25 radians.
        double snap = std::sin(phase * 2) * 0.25;
        double cx = w / 2 + side * w * 0.38;
        double cy = h * 0.3;
        cairo_move_to(cr, w / 2 + side * 16, h * 0.5);
        cairo_line_to(cr, cx, cy + 8);
        cairo_set_line_width(cr, 5);
        Painter::setColor(cr, shell.darker(0.3));
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy);
        // Starting at the centre makes this a disc with a wedge missing, which is the claw's
        // opening. The wedge measures 0.3 PI + snap on the right and 0.3 PI - snap on the left, so
        // at snap = 0.25 they are about 1.19 and 0.69 radians: one claw opens while the other
        // shuts.
        cairo_arc(cr, cx, cy, 11, side > 0 ? -PI / 2 + snap : PI / 2 - snap,
                  side > 0 ? PI * 1.2 : PI * 2.2);
        cairo_close_path(cr);
        outlineFill(cr, shell.lighter(0.3), shell.darker(0.2), cy - 11, cy + 11);
    }
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.55);
    cairo_scale(cr, w * 0.27, h * 0.22);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    outlineFill(cr, shell.lighter(0.35), shell.darker(0.25), h * 0.35, h * 0.75);
    // Stalks and eyes follow the body so that they show in front of its upper edge.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, w / 2 + side * 6, h * 0.4);
        cairo_line_to(cr, w / 2 + side * 8, h * 0.24);
        cairo_set_line_width(cr, 2.5);
        Painter::setColor(cr, Palette::OUTLINE);
        cairo_stroke(cr);
        eye(cr, w / 2 + side * 8, h * 0.22, 4.5, false);
    }
}

void puffer(cairo_t* cr, double w, double h, int frame) {
    double phase = (frame - 1) / 9.0 * 2 * PI;
    // The radius breathes by 6 percent either way. Spikes, tail, belly, eye and mouth are placed
    // from r and move with the skin.
    double puff = 1.0 + 0.06 * std::sin(phase);
    const Rgba body = Rgba::hex(0xf2d45c);
    double cx = w * 0.52;
    double cy = h * 0.5;
    double r = h * 0.36 * puff;
    for (int i = 0; i < 14; ++i) {
        // Fourteen triangles evenly spaced round the body, each 0.24 radians wide at the base and
        // 7 units high. The body disc painted later covers their bases.
        double a = i * 2 * PI / 14;
        cairo_move_to(cr, cx + std::cos(a - 0.12) * r, cy + std::sin(a - 0.12) * r);
        cairo_line_to(cr, cx + std::cos(a) * (r + 7), cy + std::sin(a) * (r + 7));
        cairo_line_to(cr, cx + std::cos(a + 0.12) * r, cy + std::sin(a + 0.12) * r);
        cairo_close_path(cr);
    }
    Painter::setColor(cr, body.darker(0.35));
    cairo_fill(cr);
    cairo_move_to(cr, cx - r * 0.9, cy);
    // The two tips spread and close in mirror image: their distance from the middle line runs
    // between 5 and 15 units, twice per loop.
    cairo_line_to(cr, cx - r - 14, cy - 10 - 5 * std::sin(phase * 2));
    cairo_line_to(cr, cx - r - 14, cy + 10 + 5 * std::sin(phase * 2));
    cairo_close_path(cr);
    outlineFill(cr, body, body.darker(0.3), cy - 14, cy + 14);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    outlineFill(cr, body.lighter(0.4), body.darker(0.25), cy - r, cy + r);
    cairo_save(cr);
    cairo_translate(cr, cx, cy + r * 0.45);
    cairo_scale(cr, r * 0.75, r * 0.4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::setColor(cr, Rgba::hex(0xfff8e0, 0.8));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 2, cy + 2);
    cairo_line_to(cr, cx - 10 + 4 * std::sin(phase), cy + 12);
    cairo_line_to(cr, cx + 6, cy + 8);
    cairo_close_path(cr);
    outlineFill(cr, body, body.darker(0.3), cy, cy + 12);
    eye(cr, cx + r * 0.45, cy - r * 0.3, 5.5, false);
    cairo_arc(cr, cx + r * 0.92, cy + r * 0.05, 3, 0, 2 * PI);
    Painter::setColor(cr, Rgba::hex(0xc0452a));
    cairo_fill(cr);
}

void octopus(cairo_t* cr, double w, double h, int frame) {
    // Seven frames make up this cycle, so the divisor is 7 and has to match the loop in addTo.
    double phase = (frame - 1) / 7.0 * 2 * PI;
    const Rgba body = Rgba::hex(0xb65cd6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int arm = 0; arm < 5; ++arm) {
        double x0 = w * (0.3 + arm * 0.1);
        double wave = std::sin(phase + arm * 1.3) * 8;
        cairo_move_to(cr, x0, h * 0.55);
        // The first control point and the tip shift with wave while the second control point
        // shifts against it, so the arm ripples instead of swinging stiffly. The roots are fixed
        // and lie under the head.
        cairo_curve_to(cr, x0 - 6 + wave, h * 0.7, x0 + 8 - wave, h * 0.82, x0 - 2 + wave,
                       h * 0.96);
    }
    cairo_set_line_width(cr, 10);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 7);
    Painter::setColor(cr, body.darker(0.1));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.5, h * 0.38);
    cairo_scale(cr, w * 0.3, h * 0.3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    outlineFill(cr, body.lighter(0.35), body.darker(0.2), h * 0.08, h * 0.68);
    // Both eyes sit at or right of the middle, which turns the face to the right.
    eye(cr, w * 0.5, h * 0.4, 5.5, false);
    eye(cr, w * 0.68, h * 0.4, 5.5, false);
    for (int spot = 0; spot < 3; ++spot) {
        cairo_arc(cr, w * (0.36 + spot * 0.08), h * (0.2 + 0.04 * (spot % 2)), 3, 0, 2 * PI);
        Painter::setColor(cr, body.lighter(0.55).withAlpha(0.8));
        cairo_fill(cr);
    }
}

void sadTortoise(cairo_t* cr, double w, double h, int frame) {
    cairo_save(cr);
    cairo_translate(cr, w * 0.05, h * 0.12);
    // The tortoise is drawn at its usual size and then enlarged, so its fixed measures, such as
    // line widths and the eye, grow in proportion.
    cairo_scale(cr, 1.8, 1.8);
    tortoise(cr, CreatureFrames::WIDTH, CreatureFrames::HEIGHT, 0, false, 6.0);
    // Closed eyes and a tear that runs down the cheek from frame to frame.
    double ex = CreatureFrames::WIDTH * 0.86;
    double ey = CreatureFrames::HEIGHT * 0.37 + 6.0;
    // A skin-coloured disc wipes out the open eye. Its radius of 4.2 is the eye's 3.6 plus half of
    // the 1.2 outline.
    cairo_arc(cr, ex, ey, 4.2, 0, 2 * PI);
    Painter::setColor(cr, Rgba::hex(0x8fd16a));
    cairo_fill(cr);
    eye(cr, ex, ey - 1, 3.2, true);
    // The tear falls 7 units between the two frames, 12.6 after the enlargement.
    double tear = frame == 1 ? 4.0 : 11.0;
    cairo_move_to(cr, ex + 1, ey + tear - 4);
    cairo_curve_to(cr, ex + 5, ey + tear + 2, ex + 3, ey + tear + 5, ex + 1, ey + tear + 5);
    cairo_curve_to(cr, ex - 1, ey + tear + 5, ex - 3, ey + tear + 2, ex + 1, ey + tear - 4);
    Painter::setColor(cr, Rgba::hex(0x7fdcff));
    cairo_fill(cr);
    cairo_restore(cr);
}
}  // namespace

void CreatureFrames::addTo(SpriteSheet& sheet) {
    const double W = WIDTH;
    const double H = HEIGHT;
    for (int n = 1; n <= 3; ++n) {
        // The steps 1, 0 and -1 take the legs from one extreme through standing to the other.
        double step = (n == 2) ? 0.0 : (n == 1 ? 1.0 : -1.0);
        sheet.add(numbered("tortoise_%03d.png", n), W, H,
                  [step](cairo_t* cr, double w, double h) { tortoise(cr, w, h, step, false, 0); });
    }
    for (int n = 1; n <= 4; ++n) {
        sheet.add(numbered("sleep_tortoise_%03d.png", n), W, H,
                  [n](cairo_t* cr, double w, double h) { sleepingTortoise(cr, w, h, n); });
        sheet.add(numbered("tortoise_egg_%03d.png", n), EGG_W, EGG_H,
                  [n](cairo_t* cr, double w, double h) { egg(cr, w, h, n); });
    }
    // These nine frames must agree with the divisor of 9 in fish, crab and puffer.
    for (int n = 1; n <= 9; ++n) {
        sheet.add(numbered("200004_moveright_%03d.png", n), W, H,
                  [n](cairo_t* cr, double w, double h) { fish(cr, w, h, n); });
        sheet.add(numbered("200008_moveright_%03d.png", n), W, H,
                  [n](cairo_t* cr, double w, double h) { crab(cr, w, h, n); });
        sheet.add(numbered("200010_moveright_%03d.png", n), W, H,
                  [n](cairo_t* cr, double w, double h) { puffer(cr, w, h, n); });
    }
    for (int n = 1; n <= 7; ++n) {
        // The frame is 10 units taller than the other swimmers'. octopus works from the h it is
        // given, so the arms use the extra height.
        sheet.add(numbered("200020_moveright_%03d.png", n), W, H + 10,
                  [n](cairo_t* cr, double w, double h) { octopus(cr, w, h, n); });
    }
    for (int n = 1; n <= 2; ++n) {
        sheet.add(numbered("level_failed_tortoise_%03d.png", n), 200, 150,
                  [n](cairo_t* cr, double w, double h) { sadTortoise(cr, w, h, n); });
    }
}

}  // namespace assetgen
