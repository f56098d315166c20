/*
 * Draws the parts of the undersea backdrops with cairo, and cove() puts them together into a full
 * scene. Each part saves the cairo state and restores it at the end, so colours and line settings
 * do not leak into the next. Shapes cover what was drawn before them, so the order of calls
 * decides what lies in front. The irregular parts draw their numbers from a Painter::Random made
 * from their seed, which means that an added or moved draw changes everything after it. Y grows
 * downwards.
 */
#include "tools/assetgen/Scenery.h"

#include <cmath>

#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

void Scenery::water(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(pattern, 0.0, top.r, top.g, top.b, top.a);
    // The colour is already 55% of the way to the bottom at 45% of the height, so the water
    // darkens a little faster in the upper part.
    Rgba mid = top.mix(bottom, 0.55);
    cairo_pattern_add_color_stop_rgba(pattern, 0.45, mid.r, mid.g, mid.b, mid.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1.0, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

// Each ray is a slanted quadrilateral, three times as wide at its lower end as at the surface. It
// fades to alpha 0 at 80% of the height, so that lower edge is not seen. A strength of 0.07 gives
// surface alphas from 0.035 to 0.07.
void Scenery::lightRays(cairo_t* cr, double w, double h, unsigned seed, double strength) {
    cairo_save(cr);
    Painter::Random random(seed);
    for (int i = 0; i < 7; ++i) {
        double x = random.range(-0.1, 1.0) * w;
        double spread = random.range(0.04, 0.1) * w;
        double lean = random.range(0.15, 0.35) * w;
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + spread, 0);
        cairo_line_to(cr, x + spread * 3 + lean, h * 0.8);
        cairo_line_to(cr, x + lean, h * 0.8);
        cairo_close_path(cr);
        Painter::linearFill(cr, 0, h * 0.8, Rgba{1, 1, 1, strength * random.range(0.5, 1.0)},
                            Rgba{1, 1, 1, 0});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Scenery::sandFloor(cairo_t* cr, double w, double h, double y, unsigned seed) {
    cairo_save(cr);
    Painter::Random random(seed);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, y);
    double phase = random.range(0, 2 * PI);
    for (double x = 0; x <= w; x += 8) {
        // The two waves add up to at most 15 above or below y, which is why the gradient starts at
        // y - 15. Only the slower wave takes the random phase.
        cairo_line_to(cr, x, y + 10 * std::sin(x / w * 5 + phase) + 5 * std::sin(x / w * 13));
    }
    // The loop may stop up to 8 short of w; this line closes the outline down to the corner.
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Painter::linearFill(cr, y - 15, h, Palette::SAND, Palette::SAND_DARK);
    cairo_fill(cr);
    for (int i = 0; i < 90; ++i) {
        double px = random.range(0, w);
        double py = random.range(y + 12, h);
        cairo_arc(cr, px, py, random.range(0.8, 2.2), 0, 2 * PI);
        Painter::setColor(cr, Palette::SAND_DARK.darker(0.2).withAlpha(0.35));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Scenery::rock(cairo_t* cr, double cx, double baseY, double width, double height,
                   const Rgba& color, unsigned seed) {
    cairo_save(cr);
    Painter::Random random(seed);
    cairo_move_to(cr, cx - width / 2, baseY);
    int bumps = 7;
    for (int i = 0; i <= bumps; ++i) {
        double t = double(i) / bumps;
        // The angle runs from PI to 2 * PI, where the sine is not positive, so the points go from
        // the left foot over the top to the right foot. Each is moved to 0.85 to 1.05 of the half
        // ellipse to make the outline uneven.
        double a = PI + t * PI;
        double r = random.range(0.85, 1.05);
        cairo_line_to(cr, cx + std::cos(a) * width / 2 * r, baseY + std::sin(a) * height * r);
    }
    cairo_close_path(cr);
    Painter::linearFill(cr, baseY - height, baseY, color.lighter(0.25), color.darker(0.35));
    // Keeps the path so that the outline can be stroked along the same edge.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    Painter::setColor(cr, color.darker(0.55));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The stem goes up its left side and back down its right, narrowing from 13 at the base to 3 at
// the tip. The bend is greatest about two thirds of the way up, at roughly 0.57 * sway, so a sway
// of 26 shifts it by nearly 15. A negative sway bends it to the left.
void Scenery::kelp(cairo_t* cr, double x, double baseY, double height, double sway,
                   const Rgba& color) {
    cairo_save(cr);
    int segments = 12;
    double step = height / segments;
    cairo_move_to(cr, x - 5, baseY);
    for (int i = 1; i <= segments; ++i) {
        double t = double(i) / segments;
        cairo_line_to(cr, x - 5 * (1 - t) + sway * std::sin(t * 3.2) * t, baseY - i * step);
    }
    for (int i = segments; i >= 0; --i) {
        double t = double(i) / segments;
        cairo_line_to(cr, x + 5 * (1 - t) + 3 + sway * std::sin(t * 3.2) * t, baseY - i * step);
    }
    cairo_close_path(cr);
    Painter::setColor(cr, color);
    cairo_fill(cr);
    for (int i = 2; i < segments; i += 2) {
        double t = double(i) / segments;
        // The same bend as in the stem outline; if only one of them changes, the leaves come off
        // the stem.
        double px = x + sway * std::sin(t * 3.2) * t;
        double py = baseY - i * step;
        // Leaves grow at steps 2, 4, 6, 8 and 10, alternating and starting on the right.
        double side = (i / 2) % 2 ? 1.0 : -1.0;
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px + side * 14, py - 6, px + side * 20, py - 14, px + side * 24,
                       py - 22);
        cairo_curve_to(cr, px + side * 12, py - 16, px + side * 6, py - 10, px, py - 8);
        cairo_close_path(cr);
        Painter::setColor(cr, color.lighter(0.15));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Scenery::coral(cairo_t* cr, double x, double baseY, double size, const Rgba& color,
                    unsigned seed) {
    cairo_save(cr);
    Painter::Random random(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int branch = 0; branch < 5; ++branch) {
        // -PI / 2 points straight up, and each branch leans from it by at most 0.8 radians.
        double a = -PI / 2 + random.range(-0.8, 0.8);
        double length = size * random.range(0.6, 1.0);
        double ex = x + std::cos(a) * length;
        double ey = baseY + std::sin(a) * length;
        cairo_move_to(cr, x, baseY);
        // One control point lies above the base and the other below the tip, so the branch leaves
        // and arrives upright, whatever its lean.
        cairo_curve_to(cr, x, baseY - length * 0.4, ex, ey + length * 0.3, ex, ey);
        cairo_set_line_width(cr, size * 0.14);
        Painter::setColor(cr, color);
        cairo_stroke(cr);
        // The radius 0.09 is larger than half the line width, 0.07, so the tip forms a small knob.
        cairo_arc(cr, ex, ey, size * 0.09, 0, 2 * PI);
        Painter::setColor(cr, color.lighter(0.3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Scenery::risingBubbles(cairo_t* cr, double w, double h, int count, unsigned seed,
                            double alpha) {
    cairo_save(cr);
    Painter::Random random(seed);
    for (int i = 0; i < count; ++i) {
        double x = random.range(0, w);
        double y = random.range(0, h);
        double r = random.range(2, 9);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        // Body, rim and highlight share one alpha: 0.3 gives 0.075, 0.21 and 0.3.
        Painter::setColor(cr, Rgba{1, 1, 1, alpha * 0.25});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        Painter::setColor(cr, Rgba{1, 1, 1, alpha * 0.7});
        cairo_stroke(cr);
        cairo_arc(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0, 2 * PI);
        Painter::setColor(cr, Rgba{1, 1, 1, alpha});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void Scenery::cove(cairo_t* cr, double w, double h, unsigned seed, const Rgba& top,
                   const Rgba& bottom) {
    water(cr, w, h, top, bottom);
    lightRays(cr, w, h, seed, 0.10);
    Painter::Random random(seed * 7 + 3);
    for (int i = 0; i < 3; ++i) {
        // These feet stand at 0.93 of the height and the sand, drawn next, starts around 0.92, so
        // the floor hides them. Mixing in the bottom colour makes the rocks look distant.
        rock(cr, random.range(0, w), h * 0.93, random.range(160, 260), random.range(90, 170),
             Palette::ROCK.darker(0.35).mix(bottom, 0.4), seed + i);
    }
    sandFloor(cr, w, h, h * 0.92, seed);
    kelp(cr, w * 0.07, h * 0.95, h * 0.32, 26, Palette::KELP.darker(0.15));
    kelp(cr, w * 0.15, h * 0.96, h * 0.22, -18, Palette::KELP);
    kelp(cr, w * 0.9, h * 0.95, h * 0.36, -24, Palette::KELP.darker(0.1));
    coral(cr, w * 0.78, h * 0.955, 60, Palette::CORAL, seed + 11);
    coral(cr, w * 0.3, h * 0.965, 42, Rgba::hex(0xff9fc8), seed + 12);
    // Drawn after the floor, so this rock stands in front of the sand.
    rock(cr, w * 0.55, h * 0.985, 120, 40, Palette::ROCK, seed + 5);
    // Passing 0.9 of the height keeps the bubble centres above the sand line.
    risingBubbles(cr, w, h * 0.9, 40, seed + 21, 0.6);
}

}  // namespace assetgen
