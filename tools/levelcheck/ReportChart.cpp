#include "tools/levelcheck/ReportChart.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr double MARGIN = 60.0;
constexpr double ROW_HEIGHT = 360.0;
constexpr double PANEL_GAP = 60.0;
constexpr double TITLE_SIZE = 18.0;
constexpr double LABEL_SIZE = 13.0;
constexpr double DOT = 1.6;
constexpr int AVERAGE_SPAN = 10;

struct Point {
    double x;
    double y;
};

double panelWidth() {
    return (ReportChart::WIDTH - 2 * MARGIN - 2 * PANEL_GAP) / 3.0;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value < 10 ? "%.2g" : "%.0f", value);
    return text;
}

// The average of the values around each level, over AVERAGE_SPAN levels.
std::vector<double> runningAverage(const std::vector<double>& values) {
    std::vector<double> out(values.size(), 0.0);
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t from = i >= AVERAGE_SPAN / 2 ? i - AVERAGE_SPAN / 2 : 0;
        const size_t to = std::min(values.size(), i + AVERAGE_SPAN / 2);
        double sum = 0;
        for (size_t j = from; j < to; ++j) {
            sum += values[j];
        }
        out[i] = sum / static_cast<double>(to - from);
    }
    return out;
}

double highest(const std::vector<double>& values, double least) {
    double top = least;
    for (double v : values) {
        top = std::max(top, v);
    }
    return top * 1.1;
}
}  // namespace

void ReportChart::drawFrame(cairo_t* cr, const Panel& p, const std::string& title, int levels) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_fill(cr);
    // Season borders every hundred levels.
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, 1);
    for (int border = LevelStats::LEVELS_PER_SEASON; border < levels;
         border += LevelStats::LEVELS_PER_SEASON) {
        const double x = p.x + p.width * border / levels;
        cairo_move_to(cr, x, p.y);
        cairo_line_to(cr, x, p.y + p.height);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_stroke(cr);
    cairo_set_font_size(cr, TITLE_SIZE);
    cairo_move_to(cr, p.x, p.y - 10);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, LABEL_SIZE);
    cairo_move_to(cr, p.x - 40, p.y + LABEL_SIZE);
    cairo_show_text(cr, number(p.top).c_str());
    cairo_move_to(cr, p.x - 20, p.y + p.height);
    cairo_show_text(cr, "0");
    if (levels > 0) {
        cairo_move_to(cr, p.x + p.width - 30, p.y + p.height + 18);
        cairo_show_text(cr, std::to_string(levels).c_str());
    }
}

void ReportChart::drawSeries(cairo_t* cr, const Panel& p, const std::vector<double>& values) {
    if (values.empty() || p.top <= 0) {
        return;
    }
    const double step = p.width / static_cast<double>(values.size());
    auto at = [&](size_t i, double v) {
        return Point{p.x + step * (static_cast<double>(i) + 0.5),
                     p.y + p.height * (1.0 - std::clamp(v / p.top, 0.0, 1.0))};
    };
    cairo_set_source_rgb(cr, 0.45, 0.6, 0.85);
    for (size_t i = 0; i < values.size(); ++i) {
        const Point point = at(i, values[i]);
        cairo_arc(cr, point.x, point.y, DOT, 0, 6.2832);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.8, 0.2, 0.1);
    cairo_set_line_width(cr, 2);
    const std::vector<double> average = runningAverage(values);
    for (size_t i = 0; i < average.size(); ++i) {
        const Point point = at(i, average[i]);
        if (i == 0) {
            cairo_move_to(cr, point.x, point.y);
        } else {
            cairo_line_to(cr, point.x, point.y);
        }
    }
    cairo_stroke(cr);
}

void ReportChart::drawModeRow(cairo_t* cr, const LevelStats& stats, GameModes mode, double y) {
    std::vector<double> wins;
    std::vector<double> shots;
    std::vector<double> stars;
    int levels = 0;
    for (const auto& [level, f] : stats.levels(mode)) {
        wins.push_back(f.winRate());
        shots.push_back(f.shots);
        stars.push_back(f.stars);
        levels = std::max(levels, level);
    }
    const std::string name = modeKey(mode);
    const double w = panelWidth();
    const double h = ROW_HEIGHT - 2 * PANEL_GAP;
    const Panel winPanel{MARGIN, y, w, h, 1.0};
    const Panel shotPanel{MARGIN + w + PANEL_GAP, y, w, h, highest(shots, 1.0)};
    const Panel starPanel{MARGIN + 2 * (w + PANEL_GAP), y, w, h, 3.0};
    drawFrame(cr, winPanel, name + ": win rate per level", levels);
    drawSeries(cr, winPanel, wins);
    drawFrame(cr, shotPanel, name + ": shots per game", levels);
    drawSeries(cr, shotPanel, shots);
    drawFrame(cr, starPanel, name + ": stars per game", levels);
    drawSeries(cr, starPanel, stars);
}

void ReportChart::drawArcadeRow(cairo_t* cr, const LevelStats& stats, double y) {
    constexpr int LEVELS = 20;
    std::vector<double> runsByReach(LEVELS + 1, 0.0);
    for (const GameResult& run : stats.arcadeRuns()) {
        runsByReach[static_cast<size_t>(std::clamp(run.reached, 0, LEVELS))] += 1.0;
    }
    const double w = panelWidth();
    const Panel p{MARGIN, y, 2 * w + PANEL_GAP, ROW_HEIGHT - 2 * PANEL_GAP,
                  highest(runsByReach, 1.0)};
    drawFrame(cr, p, "arcade: runs by levels cleared (0 to 20)", 0);
    const double bar = p.width / static_cast<double>(runsByReach.size());
    cairo_set_source_rgb(cr, 0.3, 0.55, 0.35);
    for (size_t i = 0; i < runsByReach.size(); ++i) {
        const double height = p.height * runsByReach[i] / p.top;
        cairo_rectangle(cr, p.x + bar * static_cast<double>(i) + 2, p.y + p.height - height,
                        bar - 4, height);
    }
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr, LABEL_SIZE);
    for (size_t i = 0; i < runsByReach.size(); ++i) {
        cairo_move_to(cr, p.x + bar * static_cast<double>(i) + bar / 3, p.y + p.height + 18);
        cairo_show_text(cr, std::to_string(i).c_str());
    }
}

bool ReportChart::write(const LevelStats& stats, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawModeRow(cr, stats, MODE_CLASSICAL, PANEL_GAP);
    drawModeRow(cr, stats, MODE_PUZZLE, ROW_HEIGHT + PANEL_GAP);
    drawArcadeRow(cr, stats, 2 * ROW_HEIGHT + PANEL_GAP);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
