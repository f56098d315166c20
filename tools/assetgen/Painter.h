#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/Rgba.h"

namespace assetgen {

// Drawing helpers shared by every sheet, in design pixels with y growing downwards.
class Painter {
public:
    static void setColor(cairo_t* cr, const Rgba& color);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
    static void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                         double turn = 0.0);
    static void heartPath(cairo_t* cr, double cx, double cy, double size);
    static void linearFill(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom);
    static void radialFill(cairo_t* cr, double cx, double cy, double r, const Rgba& inner,
                           const Rgba& outer);

    // A glossy sphere: body gradient, darker rim, a soft shadow low inside and a highlight.
    static void glossyBall(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
    // A gold five-pointed star with a bevel.
    static void goldStar(cairo_t* cr, double cx, double cy, double r, bool lit);

    // Text centred on (cx, cy) in "DejaVu Sans", filled with a top-to-bottom gradient and outlined.
    static void text(cairo_t* cr, const std::string& words, double cx, double cy, double size,
                     const Rgba& top, const Rgba& bottom, const Rgba& outline, double outlineWidth,
                     bool bold = true);
    // The width of the words at the given size, for fitting a label into a box.
    static double textWidth(cairo_t* cr, const std::string& words, double size, bool bold = true);
    // Text shrunk when needed so that it fits maxWidth.
    static void fittedText(cairo_t* cr, const std::string& words, double cx, double cy, double size,
                           double maxWidth, const Rgba& top, const Rgba& bottom,
                           const Rgba& outline, double outlineWidth);

    // A pill-shaped button with its words; pressed buttons are darker and sit lower.
    static void pillButton(cairo_t* cr, double w, double h, const Rgba& base, bool pressed,
                           const std::string& words);
    // A round button face; the caller draws the icon on it afterwards.
    static void roundButton(cairo_t* cr, double w, double h, const Rgba& base, bool pressed);
    // A wooden-and-glass panel used for dialogs and overlays.
    static void panel(cairo_t* cr, double x, double y, double w, double h, double radius);

    // A deterministic pseudo-random stream for scattering decoration.
    class Random {
    public:
        explicit Random(unsigned seed) : state_(seed) {}
        double next();
        double range(double low, double high) { return low + (high - low) * next(); }

    private:
        unsigned state_;
    };
};

}  // namespace assetgen
