#pragma once

#include <string>
#include <vector>

#include "tools/levelcheck/Report.h"

typedef struct _cairo cairo_t;

// The chart of a report as a PNG. For classical and puzzle: every level's win rate for both
// player models (dots) with their average over ten neighbouring levels (lines), the target
// band of the casual curve and the expert's floor, and the stars per game; for arcade, how
// many runs of each model cleared how many levels.
class ReportChart {
public:
    static constexpr int WIDTH = 1800;
    static constexpr int HEIGHT = 1260;

    // False when the picture could not be written.
    static bool write(const Report& report, const std::string& path);

private:
    struct Panel {
        double x;
        double y;
        double width;
        double height;
        double top;   // the value at the top edge
        int columns;  // levels (or bars) across
    };
    struct Colour {
        double r;
        double g;
        double b;
    };
    static void drawFrame(cairo_t* cr, const Panel& panel, const std::string& title,
                          const std::string& xLabel, const std::string& yLabel, int seasons);
    static void drawTicks(cairo_t* cr, const Panel& panel, const std::vector<double>& values,
                          double scale, const std::string& unit);
    static void drawSeries(cairo_t* cr, const Panel& panel, const std::vector<double>& values,
                           const std::vector<double>& line, Colour colour);
    static void drawBand(cairo_t* cr, const Panel& panel);
    static void drawLegend(cairo_t* cr, double x, double y,
                           const std::vector<std::pair<std::string, Colour>>& entries);
    static void drawModeRow(cairo_t* cr, const Report& report, GameModes mode, double y);
    static void drawArcadeRow(cairo_t* cr, const Report& report, double y);
    static Colour colourOf(const std::string& model);
};
