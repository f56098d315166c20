/*
 * Draws the pictures of the "bubbles" sheet in code: the coloured balls with their symbols, the
 * special balls, the prop badges, the aim guide, the animation frames and the overlays. build()
 * names each cell and pairs it with a small painter, which draws round the shared centre C with
 * the shared radius R. Painters for animations take a frame number counted from 1 and turn it into
 * a size, an angle or a strength. colorOf() and symbolPath() tie an index to its colour and its
 * shape, and both wrap the index in the same way.
 */
#include "tools/assetgen/BubbleSheet.h"

#include <cmath>

#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/NumberedName.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
// The ball leaves a sliver of its cell for the shadow, so neighbours never merge.
constexpr double R = BubbleSheet::BUBBLE_D / 2.0 - 2.2;
// The centre in x and in y alike. Painters that use C fit only a cell of BUBBLE_D by BUBBLE_D;
// those for other sizes work from the width they are given.
constexpr double C = BubbleSheet::BUBBLE_D / 2.0;
constexpr double INK_CLOUD = 192.0;
constexpr double AIM_DOT = 13.0;

// The symbol sits one unit below the centre, while the ball itself is centred.
void colorBubble(cairo_t* cr, int index) {
    Painter::glossyBall(cr, C, C, R, BubbleSheet::colorOf(index));
    cairo_save(cr);
    // A dark rim round a pale core: the shape reads on the lightest and the darkest body alike,
    // with or without the hues.
    BubbleSheet::symbolPath(cr, index, C, C + 1.0, BubbleSheet::SYMBOL_SIZE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A stroke lies half on each side of its path, so twice SYMBOL_RIM leaves SYMBOL_RIM showing
    // outside the shape; the pale fill then covers the inner half. That is why the path is
    // preserved and the fill comes second.
    cairo_set_line_width(cr, 2.0 * BubbleSheet::SYMBOL_RIM);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.9));
    cairo_stroke_preserve(cr);
    Painter::setColor(cr, BubbleSheet::colorOf(index).lighter(0.8));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Frames run from 1 to 3. The clip keeps the swirl 3 units inside the ball's edge, however far the
// arms reach.
void inkBubble(cairo_t* cr, int frame) {
    Painter::glossyBall(cr, C, C, R, Rgba::hex(0x3a2456));
    cairo_save(cr);
    cairo_arc(cr, C, C, R - 3, 0, 2 * PI);
    cairo_clip(cr);
    // The ink inside swirls a little further on every frame.
    double turn = frame * 0.7;
    // Three arms stand a third of a turn (about 2.094) apart and move 0.7 a frame. Three steps
    // make 2.1, so a step from frame 3 back to frame 1 looks almost like any other step.
    for (int arm = 0; arm < 3; ++arm) {
        double a = turn + arm * 2 * PI / 3;
        cairo_move_to(cr, C, C);
        // The control points move outwards (14, 22, 26) while their angle runs ahead by 0, 1.0 and
        // 1.9 radians, which bends the arm into a spiral.
        cairo_curve_to(cr, C + 14 * std::cos(a), C + 14 * std::sin(a), C + 22 * std::cos(a + 1.0),
                       C + 22 * std::sin(a + 1.0), C + 26 * std::cos(a + 1.9),
                       C + 26 * std::sin(a + 1.9));
        cairo_set_line_width(cr, 5.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Painter::setColor(cr, Rgba::hex(0x0c0614, 0.85));
        cairo_stroke(cr);
    }
    // The dark core grows with the swirl, with radius 7, 8 and 9 over the three frames, and hides
    // the point where the arms meet.
    cairo_arc(cr, C, C, 6.0 + frame, 0, 2 * PI);
    Painter::setColor(cr, Rgba::hex(0x05020a, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
    // The highlight is a unit circle stretched to half-axes of 10 and 6. Restoring before the fill
    // is fine because cairo keeps the path outside the saved state, already transformed. The clip
    // was dropped by the restore before this one.
    cairo_save(cr);
    cairo_translate(cr, C - 9, C - 12);
    cairo_scale(cr, 10, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.55});
    cairo_fill(cr);
}

// The ball is smaller and lower than the others to make room for the cap: its top is at y = 7.2 (C
// - R is 2.2, plus 5), and the cap spans 2 to 11, so the two overlap without a gap.
void bombBubble(cairo_t* cr) {
    Painter::glossyBall(cr, C, C + 2, R - 3, Rgba::hex(0x3b3f4a));
    cairo_save(cr);
    Painter::roundedRect(cr, C - 8, 2, 16, 9, 2);
    Painter::setColor(cr, Rgba::hex(0x8d96a3));
    cairo_fill(cr);
    cairo_move_to(cr, C + 2, 4);
    // One control point lies above the cell, but it only pulls the fuse upwards; the curve itself
    // stays below the top edge.
    cairo_curve_to(cr, C + 8, -2, C + 16, 6, C + 20, 2);
    cairo_set_line_width(cr, 2.5);
    Painter::setColor(cr, Rgba::hex(0xc9a36b));
    cairo_stroke(cr);
    Painter::starPath(cr, C + 21, 3, 6, 2.5, 6);
    Painter::setColor(cr, Rgba::hex(0xffe066));
    cairo_fill(cr);
    Painter::starPath(cr, C + 21, 3, 3, 1.2, 6);
    Painter::setColor(cr, Palette::WHITE);
    cairo_fill(cr);
    // A red band with a skull-less warning mark keeps the bomb readable at a glance.
    cairo_arc(cr, C, C + 4, 11, 0, 2 * PI);
    Painter::setColor(cr, Rgba::hex(0xe8333a, 0.9));
    cairo_fill(cr);
    Painter::text(cr, "!", C, C + 4, 17, Palette::WHITE, Palette::FOAM, Rgba::hex(0x5a0a0a), 1.0);
    cairo_restore(cr);
}

void laserBubble(cairo_t* cr) {
    Painter::glossyBall(cr, C, C, R, Rgba::hex(0x1d2f5a));
    cairo_save(cr);
    // The glow ends fully transparent at radius 18, the same radius as the circle filled with it,
    // so no edge shows.
    Painter::radialFill(cr, C, C, 18, Rgba::hex(0xffffff), Rgba::hex(0x19e3ff, 0.0));
    cairo_arc(cr, C, C, 18, 0, 2 * PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The four diagonal rays start 7 units out and are gathered in one path for a single stroke.
    // The red beam is stroked after them and so lies on top.
    for (int i = 0; i < 4; ++i) {
        double a = PI / 4 + i * PI / 2;
        cairo_move_to(cr, C + 7 * std::cos(a), C + 7 * std::sin(a));
        cairo_line_to(cr, C + 24 * std::cos(a), C + 24 * std::sin(a));
    }
    cairo_set_line_width(cr, 3.0);
    Painter::setColor(cr, Rgba::hex(0x7ff6ff, 0.9));
    cairo_stroke(cr);
    cairo_move_to(cr, C, C - 25);
    cairo_line_to(cr, C, C + 25);
    cairo_set_line_width(cr, 4.0);
    Painter::setColor(cr, Rgba::hex(0xff3d6e));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void rainbowBubble(cairo_t* cr) {
    cairo_save(cr);
    // One wedge for each plain colour. The first starts at the top (-PI / 2) and the rest follow
    // clockwise, since y grows downwards. The arc joins itself to the centre point set before it,
    // and closing the path makes the second straight side.
    for (int i = 0; i < BubbleSheet::COLOR_COUNT; ++i) {
        double a0 = -PI / 2 + i * 2 * PI / BubbleSheet::COLOR_COUNT;
        double a1 = a0 + 2 * PI / BubbleSheet::COLOR_COUNT;
        cairo_move_to(cr, C, C);
        cairo_arc(cr, C, C, R, a0, a1);
        cairo_close_path(cr);
        Painter::setColor(cr, BubbleSheet::colorOf(i));
        cairo_fill(cr);
    }
    // The wedges are flat colour, so a translucent light from the upper left, darkening outwards,
    // gives them the roundness of a ball.
    Painter::radialFill(cr, C - 9, C - 11, R * 1.2, Rgba{1, 1, 1, 0.55}, Rgba{0, 0, 0, 0.25});
    cairo_arc(cr, C, C, R, 0, 2 * PI);
    cairo_fill(cr);
    // The white hub covers the point where the wedge tips meet.
    cairo_arc(cr, C, C, 9, 0, 2 * PI);
    Painter::setColor(cr, Palette::WHITE);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, C - 9, C - 13);
    cairo_scale(cr, 12, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.6});
    cairo_fill(cr);
    // With a width of 1.2 on radius R - 0.6, the rim's outer edge falls exactly on R.
    cairo_arc(cr, C, C, R - 0.6, 0, 2 * PI);
    cairo_set_line_width(cr, 1.2);
    Painter::setColor(cr, Rgba::hex(0x202020, 0.7));
    cairo_stroke(cr);
}

// Two chevrons, one behind the other. Pointing up, the tips are at C - 13 and C - 1, with the legs
// ending 9 below each tip; pointing down mirrors this to C + 13 and C + 1.
void arrows(cairo_t* cr, bool up, const Rgba& color) {
    cairo_save(cr);
    double dir = up ? -1.0 : 1.0;
    for (int i = 0; i < 2; ++i) {
        double tip = C + dir * (13 - i * 12);
        cairo_move_to(cr, C - 12, tip - dir * 9);
        cairo_line_to(cr, C, tip);
        cairo_line_to(cr, C + 12, tip - dir * 9);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same path is stroked twice: 9 wide in the dark colour, then 5 wide in the light one,
    // which leaves a rim of 2 on either side. The round caps carry that rim round the ends.
    cairo_set_line_width(cr, 9.0);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.9));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5.0);
    Painter::setColor(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The disc shared by the props; it must be drawn before the sign that goes on it. It does not save
// the cairo state, so its line width and colour stay set and the next painter has to choose its
// own.
void badge(cairo_t* cr, const Rgba& color) {
    cairo_arc(cr, C, C, 19, 0, 2 * PI);
    Painter::radialFill(cr, C - 5, C - 6, 24, color.lighter(0.5), color.darker(0.25));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.8));
    cairo_stroke(cr);
}

void thunderProp(cairo_t* cr) {
    badge(cr, Rgba::hex(0x6a3bd1));
    cairo_save(cr);
    // The corners of the bolt lie at most about 17 from the centre, inside the badge's radius of
    // 19.
    cairo_move_to(cr, C + 4, C - 16);
    cairo_line_to(cr, C - 8, C + 2);
    cairo_line_to(cr, C - 1, C + 2);
    cairo_line_to(cr, C - 5, C + 16);
    cairo_line_to(cr, C + 9, C - 3);
    cairo_line_to(cr, C + 1, C - 3);
    cairo_close_path(cr);
    Painter::setColor(cr, Rgba::hex(0xffe43b));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Painter::setColor(cr, Rgba::hex(0x7a4a00));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void doubleProp(cairo_t* cr) {
    badge(cr, Rgba::hex(0xe0a012));
    Painter::text(cr, "x2", C, C, 20, Palette::WHITE, Rgba::hex(0xfff1c0), Rgba::hex(0x6a3a00),
                  1.6);
}

// The aim guide's pictures: a light dot with a dark rim, and the ring on the landing cell, so
// both read over light and dark bubbles and the water alike.
void aimDot(cairo_t* cr, double w) {
    // Centred on its own small cell rather than on C. For a width of 13 the centre is 6.5, the
    // dark disc has radius 5.5 and the light one 4, so the rim is 1.5 wide.
    const double c = w / 2.0;
    cairo_arc(cr, c, c, c - 1.0, 0, 2 * PI);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.75));
    cairo_fill(cr);
    cairo_arc(cr, c, c, c - 2.5, 0, 2 * PI);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill(cr);
}

void aimRing(cairo_t* cr) {
    // The dark stroke reaches R + 0.75, still inside the cell, which ends at R + 2.2. The light
    // stroke on the same path leaves 1.5 of dark on both sides.
    cairo_arc(cr, C, C, R - 2.5, 0, 2 * PI);
    cairo_set_line_width(cr, 6.5);
    Painter::setColor(cr, Palette::OUTLINE.withAlpha(0.75));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.95});
    cairo_stroke(cr);
}

void popFrame(cairo_t* cr, int frame) {
    // A burst of foam: the ring widens and thins, droplets fly out and fade.
    double t = (frame - 1) / 4.0;
    cairo_save(cr);
    // Frames 1 to 5 give t = 0, 0.25, 0.5, 0.75 and 1. Over them the ring grows from 0.55 R to
    // 1.05 R, its line thins from 8 to 1 and its alpha drops from 1.0 to 0.1.
    double ring = R * (0.55 + 0.5 * t);
    cairo_arc(cr, C, C, ring, 0, 2 * PI);
    cairo_set_line_width(cr, 7.0 * (1.0 - t) + 1.0);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.9 * (1.0 - t) + 0.1});
    cairo_stroke(cr);
    // Only the first frame has the bright flash, which fills the ring at its starting size.
    if (frame == 1) {
        cairo_arc(cr, C, C, R * 0.55, 0, 2 * PI);
        Painter::radialFill(cr, C, C, R * 0.55, Rgba{1, 1, 1, 0.95}, Rgba::hex(0xbff3ff, 0.5));
        cairo_fill(cr);
    }
    // Eight droplets, an eighth of a turn apart, fly from 0.45 R to 1.05 R and so catch up with
    // the ring on the last frame, shrinking from radius 5 to 1. The 0.3 tilts them off the axes.
    for (int i = 0; i < 8; ++i) {
        double a = i * PI / 4 + 0.3;
        double d = R * (0.45 + 0.6 * t);
        cairo_arc(cr, C + d * std::cos(a), C + d * std::sin(a), 4.0 * (1.0 - t) + 1.0, 0, 2 * PI);
        Painter::setColor(cr, Rgba::hex(0xdff8ff, 1.0 - 0.8 * t));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A ring that widens from 0.7 R to 1.02 R while it thins from 6 to 2, over a white veil on the
// whole ball. The veil starts at alpha 0.35 and is gone by frame 5, when a faint ring is left.
void flashRing(cairo_t* cr, int frame) {
    double t = (frame - 1) / 4.0;
    cairo_save(cr);
    cairo_arc(cr, C, C, R * (0.7 + 0.32 * t), 0, 2 * PI);
    cairo_set_line_width(cr, 6.0 - 4.0 * t);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.85 * (1.0 - t) + 0.1});
    cairo_stroke(cr);
    cairo_arc(cr, C, C, R, 0, 2 * PI);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.35 * (1.0 - t)});
    cairo_fill(cr);
    cairo_restore(cr);
}

void blinkGlow(cairo_t* cr, int frame) {
    // Up and down again: 1 faint, 3 brightest, 5 faint.
    double strength = 1.0 - std::abs(frame - 3) / 2.5;
    // The strengths for frames 1 to 5 are 0.2, 0.6, 1.0, 0.6 and 0.2. The added 0.1 below keeps
    // the rim visible at the ends, at alpha 0.28.
    cairo_save(cr);
    Painter::radialFill(cr, C, C, R, Rgba{1, 1, 1, 0.75 * strength},
                        Rgba::hex(0xfff3a0, 0.25 * strength));
    cairo_arc(cr, C, C, R, 0, 2 * PI);
    cairo_fill(cr);
    cairo_arc(cr, C, C, R - 1.5, 0, 2 * PI);
    cairo_set_line_width(cr, 3.0);
    Painter::setColor(cr, Rgba::hex(0xffe066, 0.9 * strength + 0.1));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void inkOverlay(cairo_t* cr) {
    cairo_save(cr);
    // A fixed seed puts the blobs in the same places on every run.
    Painter::Random random(77);
    cairo_arc(cr, C, C, R, 0, 2 * PI);
    Painter::radialFill(cr, C - 6, C - 8, R * 1.3, Rgba::hex(0x2b1d3d, 0.96),
                        Rgba::hex(0x07040c, 0.98));
    cairo_fill(cr);
    // The blobs sit near the edge, at 0.7 R to 0.95 R, and are not clipped, so some bulge past the
    // circle and make the outline uneven.
    for (int i = 0; i < 6; ++i) {
        double a = random.range(0, 2 * PI);
        double d = random.range(R * 0.7, R * 0.95);
        cairo_arc(cr, C + d * std::cos(a), C + d * std::sin(a), random.range(3, 6), 0, 2 * PI);
        Painter::setColor(cr, Rgba::hex(0x07040c, 0.95));
        cairo_fill(cr);
    }
    cairo_translate(cr, C - 9, C - 12);
    cairo_scale(cr, 8, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.22});
    cairo_fill(cr);
}

// Both ends of the gradient are translucent, so whatever lies under the frost still shows through.
void frostOverlay(cairo_t* cr) {
    cairo_save(cr);
    cairo_arc(cr, C, C, R, 0, 2 * PI);
    Painter::radialFill(cr, C - 8, C - 10, R * 1.2, Rgba::hex(0xf2fdff, 0.75),
                        Rgba::hex(0x8fd8f5, 0.55));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    Painter::setColor(cr, Rgba::hex(0xffffff, 0.9));
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Six arms of length 20, each with two twigs that leave it at 12 and lean 0.8 radians to
    // either side. All of them go into one path: a single stroke covers the crossings once, while
    // separate translucent strokes would build up a brighter spot in the middle.
    for (int i = 0; i < 6; ++i) {
        double a = i * PI / 3;
        double ex = C + 20 * std::cos(a);
        double ey = C + 20 * std::sin(a);
        cairo_move_to(cr, C, C);
        cairo_line_to(cr, ex, ey);
        for (int side = -1; side <= 1; side += 2) {
            double mx = C + 12 * std::cos(a);
            double my = C + 12 * std::sin(a);
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + 6 * std::cos(a + side * 0.8), my + 6 * std::sin(a + side * 0.8));
        }
    }
    cairo_set_line_width(cr, 2.2);
    Painter::setColor(cr, Rgba::hex(0xffffff, 0.85));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Frames run from 1 to 5; as the cloud spreads, its alpha falls from 0.9 to 0.35.
void inkCloud(cairo_t* cr, double w, int frame) {
    double t = (frame - 1) / 4.0;
    double c = w / 2.0;
    cairo_save(cr);
    // The seed must be the same for each frame: the puffs then keep their angles and proportions
    // and only the reach changes, so the frames read as one growing cloud.
    Painter::Random random(1234);
    // For a cell of 192 the reach goes from 28.8 on frame 1 to 91.2 on frame 5.
    double reach = c * (0.3 + 0.65 * t);
    double alpha = 0.9 - 0.55 * t;
    for (int i = 0; i < 14; ++i) {
        // Each random value gets its own statement, which fixes the order of the draws; within one
        // call's arguments the order would be left to the compiler.
        double a = random.range(0, 2 * PI);
        double d = random.range(0.2, 1.0) * reach;
        double r = random.range(0.25, 0.45) * reach + 6;
        cairo_arc(cr, c + d * std::cos(a), c + d * std::sin(a), r, 0, 2 * PI);
        Painter::radialFill(cr, c + d * std::cos(a), c + d * std::sin(a), r,
                            Rgba::hex(0x12081f, alpha), Rgba::hex(0x2a1840, 0.0));
        cairo_fill(cr);
    }
    // A denser core over the puffs closes the gaps between them; its radius grows from about 25 to
    // 63 and it fades to nothing at its edge.
    cairo_arc(cr, c, c, reach * 0.6 + 8, 0, 2 * PI);
    Painter::radialFill(cr, c, c, reach * 0.6 + 8, Rgba::hex(0x05020a, alpha),
                        Rgba::hex(0x1b1030, 0.0));
    cairo_fill(cr);
    cairo_restore(cr);
}
}  // namespace

Rgba BubbleSheet::colorOf(int index) {
    // The order matters: entry i belongs with case i of symbolPath() and with the file letter 'a'
    // + i. A large index wraps round, but a negative one would read outside the table.
    static const unsigned colors[COLOR_COUNT] = {0xe8333a, 0xff8a1c, 0xffd21f, 0x3cc03c,
                                                 0x25c6d6, 0x2f62e8, 0x9448dc, 0xff6fb5};
    return Rgba::hex(colors[index % COLOR_COUNT]);
}

// Only lays the path and drops any earlier one; the caller fills or strokes it. The size is the
// full extent, so s is the distance from the centre to a side.
void BubbleSheet::symbolPath(cairo_t* cr, int index, double cx, double cy, double size) {
    double s = size / 2.0;
    cairo_new_path(cr);
    switch (index % COLOR_COUNT) {
        case 0:
            Painter::heartPath(cr, cx, cy, size * 0.95);
            break;
        case 1:
            cairo_move_to(cr, cx, cy - s);
            cairo_line_to(cr, cx + s * 0.8, cy);
            cairo_line_to(cr, cx, cy + s);
            cairo_line_to(cr, cx - s * 0.8, cy);
            cairo_close_path(cr);
            break;
        case 2: {
            // A bow tie: two wedges meeting in a narrow waist, unlike any prop.
            double waist = s * 0.18;
            cairo_move_to(cr, cx - s, cy - s * 0.75);
            cairo_line_to(cr, cx, cy - waist);
            cairo_line_to(cr, cx + s, cy - s * 0.75);
            cairo_line_to(cr, cx + s, cy + s * 0.75);
            cairo_line_to(cr, cx, cy + waist);
            cairo_line_to(cr, cx - s, cy + s * 0.75);
            cairo_close_path(cr);
            break;
        }
        case 3:
            cairo_move_to(cr, cx, cy - s);
            cairo_line_to(cr, cx + s, cy + s * 0.8);
            cairo_line_to(cr, cx - s, cy + s * 0.8);
            cairo_close_path(cr);
            break;
        case 4:
            cairo_arc(cr, cx, cy, s * 0.9, 0, 2 * PI);
            // Without the new sub-path a line would join the two circles. The inner one runs the
            // opposite way, so the default winding rule leaves it as a hole.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, s * 0.4, 2 * PI, 0);
            break;
        case 5:
            cairo_rectangle(cr, cx - s * 0.75, cy - s * 0.75, s * 1.5, s * 1.5);
            break;
        case 6:
            // A crescent open to the right: the large arc goes round by the left, then a smaller
            // arc with its centre moved right comes back. Their ends do not quite meet, so short
            // straight lines close the two horns.
            cairo_arc(cr, cx, cy, s * 0.95, 0.3 * PI, 1.7 * PI);
            cairo_arc_negative(cr, cx + s * 0.5, cy, s * 0.75, 1.42 * PI, 0.58 * PI);
            cairo_close_path(cr);
            break;
        // Every index left after the wrap lands here and gets a plus sign with arms 0.6 s wide; a
        // further colour would need its own case to look different.
        default: {
            double t = s * 0.3;
            cairo_move_to(cr, cx - t, cy - s);
            cairo_line_to(cr, cx + t, cy - s);
            cairo_line_to(cr, cx + t, cy - t);
            cairo_line_to(cr, cx + s, cy - t);
            cairo_line_to(cr, cx + s, cy + t);
            cairo_line_to(cr, cx + t, cy + t);
            cairo_line_to(cr, cx + t, cy + s);
            cairo_line_to(cr, cx - t, cy + s);
            cairo_line_to(cr, cx - t, cy + t);
            cairo_line_to(cr, cx - s, cy + t);
            cairo_line_to(cr, cx - s, cy - t);
            cairo_line_to(cr, cx - t, cy - t);
            cairo_close_path(cr);
            break;
        }
    }
}

SpriteSheet BubbleSheet::build() {
    SpriteSheet sheet("bubbles");
    const double D = BUBBLE_D;
    for (int i = 0; i < COLOR_COUNT; ++i) {
        // Index 0 becomes a.png, index 1 b.png and so on. The index is captured by value, so the
        // painter does not depend on the loop variable.
        std::string name = std::string(1, char('a' + i)) + ".png";
        sheet.add(name, D, D, [i](cairo_t* cr, double, double) { colorBubble(cr, i); });
    }
    for (int n = 1; n <= 3; ++n) {
        sheet.add(numbered("ink_%03d.png", n), D, D,
                  [n](cairo_t* cr, double, double) { inkBubble(cr, n); });
    }
    sheet.add("bomb.png", D, D, [](cairo_t* cr, double, double) { bombBubble(cr); });
    sheet.add("laser.png", D, D, [](cairo_t* cr, double, double) { laserBubble(cr); });
    sheet.add("color.png", D, D, [](cairo_t* cr, double, double) { rainbowBubble(cr); });

    sheet.add("star.png", D, D,
              [](cairo_t* cr, double, double) { Painter::goldStar(cr, C, C, 21, true); });
    sheet.add("thunder.png", D, D, [](cairo_t* cr, double, double) { thunderProp(cr); });
    sheet.add("push_up.png", D, D, [](cairo_t* cr, double, double) {
        badge(cr, Rgba::hex(0x23a05a));
        arrows(cr, true, Rgba::hex(0xeaffd0));
    });
    sheet.add("pull_down.png", D, D, [](cairo_t* cr, double, double) {
        badge(cr, Rgba::hex(0xc8402e));
        arrows(cr, false, Rgba::hex(0xffe2d6));
    });
    sheet.add("double_score.png", D, D, [](cairo_t* cr, double, double) { doubleProp(cr); });

    // The four animations share the frame count of 5, which the painters rely on: they divide by 4
    // to reach t = 1 on the last frame, and the blink peaks at frame 3.
    for (int n = 1; n <= 5; ++n) {
        sheet.add(numbered("explode_%03d.png", n), D, D,
                  [n](cairo_t* cr, double, double) { popFrame(cr, n); });
        sheet.add(numbered("bubble_fixed_%03d.png", n), D, D,
                  [n](cairo_t* cr, double, double) { flashRing(cr, n); });
        sheet.add(numbered("bubble_blink_%03d.png", n), D, D,
                  [n](cairo_t* cr, double, double) { blinkGlow(cr, n); });
        // The cloud's cell is larger than a ball's, so this painter is passed the width instead of
        // using C.
        sheet.add(numbered("ink_explode_%03d.png", n), INK_CLOUD, INK_CLOUD,
                  [n](cairo_t* cr, double w, double) { inkCloud(cr, w, n); });
    }
    sheet.add("aim_dot.png", AIM_DOT, AIM_DOT,
              [](cairo_t* cr, double w, double) { aimDot(cr, w); });
    sheet.add("aim_ring.png", D, D, [](cairo_t* cr, double, double) { aimRing(cr); });
    sheet.add("black.png", D, D, [](cairo_t* cr, double, double) { inkOverlay(cr); });
    sheet.add("frozen.png", D, D, [](cairo_t* cr, double, double) { frostOverlay(cr); });
    return sheet;
}

}  // namespace assetgen
