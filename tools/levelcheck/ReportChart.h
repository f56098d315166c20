#pragma once

#include <string>
#include <vector>

#include "tools/levelcheck/LevelStats.h"

typedef struct _cairo cairo_t;

// The chart of a bot run as a PNG: for classical and puzzle, the win rate, shots and stars of
// every level (dots) with their ten-level average (line) and the season borders; for arcade,
// how many runs cleared how many levels.
class ReportChart {
public:
    static constexpr int WIDTH = 1800;
    static constexpr int HEIGHT = 1080;

    // False when the picture could not be written.
    static bool write(const LevelStats& stats, const std::string& path);

private:
    struct Panel {
        double x;
        double y;
        double width;
        double height;
        double top;  // the value at the top edge
    };
    static void drawFrame(cairo_t* cr, const Panel& panel, const std::string& title, int levels);
    static void drawSeries(cairo_t* cr, const Panel& panel, const std::vector<double>& values);
    static void drawModeRow(cairo_t* cr, const LevelStats& stats, GameModes mode, double y);
    static void drawArcadeRow(cairo_t* cr, const LevelStats& stats, double y);
};
