/*
 * Draws a report into one picture with cairo: a row each for classical and puzzle, with a win-rate
 * panel and a star panel, and a row of arcade bars below. write owns the surface and the context
 * and hands the context down. A row first calls drawFrame, which paints the panel white, and then
 * lays the rest over it, so the order of calls decides what is visible. Colour, line width, dash
 * and font size live in the shared context and carry over from one call to the next.
 */
#include "tools/levelcheck/ReportChart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/levels/Season.h"
#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/CurveFigures.h"
#include "tools/levelcheck/PlayerModel.h"

namespace {
constexpr double MARGIN = 90.0;
constexpr double ROW_HEIGHT = 410.0;
// The gap under a panel holds the axis numbers (16 below it), the axis label (36) and the legend
// (58), and then the title of the next row, which sits 12 above its own panel, at 78 of the 90.
constexpr double PANEL_GAP = 90.0;
constexpr double TITLE_SIZE = 18.0;
constexpr double LABEL_SIZE = 13.0;
constexpr double DOT = 1.8;
constexpr double FULL_TURN = 6.2832;
constexpr int ARCADE_LEVELS = 20;
constexpr int STARS = 3;

double rowPanelHeight() {
    return ROW_HEIGHT - PANEL_GAP;
}

std::string text(const char* format, double value) {
    char out[32];
    std::snprintf(out, sizeof out, format, value);
    return out;
}
}  // namespace

// Any name but the casual one gets the blue, which drawBand repeats in numbers for the expert's
// floor.
ReportChart::Colour ReportChart::colourOf(const std::string& model) {
    return model == PlayerModel::casual().name ? Colour{0.85, 0.4, 0.1} : Colour{0.2, 0.4, 0.75};
}

void ReportChart::drawFrame(cairo_t* cr, const Panel& p, const std::string& title,
                            const std::string& xLabel, const std::string& yLabel, int seasons) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_set_line_width(cr, 1);
    for (int border = 1; border < seasons; ++border) {
        const double x = p.x + p.width * border / seasons;
        cairo_move_to(cr, x, p.y);
        cairo_line_to(cr, x, p.y + p.height);
    }
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, p.x, p.y, p.width, p.height);
    cairo_stroke(cr);
    cairo_set_font_size(cr, LABEL_SIZE);
    // With one season no numbers are written; drawArcadeRow asks for that and writes its own under
    // the bars. Otherwise 300 columns in 3 seasons give 0, 100, 200 and 300.
    for (int border = 0; seasons > 1 && border <= seasons; ++border) {
        const std::string label = std::to_string(p.columns * border / seasons);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        cairo_move_to(cr, p.x + p.width * border / seasons - extents.width / 2,
                      p.y + p.height + 16);
        cairo_show_text(cr, label.c_str());
    }
    cairo_set_font_size(cr, TITLE_SIZE);
    cairo_move_to(cr, p.x, p.y - 12);
    cairo_show_text(cr, title.c_str());
    cairo_set_font_size(cr, LABEL_SIZE);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, xLabel.c_str(), &extents);
    cairo_move_to(cr, p.x + (p.width - extents.width) / 2, p.y + p.height + 36);
    cairo_show_text(cr, xLabel.c_str());
    cairo_save(cr);
    cairo_text_extents(cr, yLabel.c_str(), &extents);
    // The text runs upwards from its starting point, so that point lies half a text width below
    // the panel's middle: in a height of 320, a text 60 wide starts at 190 and ends at 130. The
    // move comes before the rotation because its coordinates are meant in the unturned axes.
    cairo_move_to(cr, p.x - 52, p.y + (p.height + extents.width) / 2);
    cairo_rotate(cr, -FULL_TURN / 4);
    cairo_show_text(cr, yLabel.c_str());
    cairo_restore(cr);
}

void ReportChart::drawTicks(cairo_t* cr, const Panel& p, const std::vector<double>& values,
                            double scale, const std::string& unit) {
    cairo_set_font_size(cr, LABEL_SIZE);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    for (double v : values) {
        // Cairo's y grows downwards, so the value is turned over: 0.25 with a top of 1 lies three
        // quarters of the way down. `scale` changes the label alone, here to 25 with a scale of
        // 100.
        const double y = p.y + p.height * (1.0 - v / p.top);
        const std::string label = text("%.0f", v * scale) + unit;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        cairo_move_to(cr, p.x - extents.width - 8, y + LABEL_SIZE / 3);
        cairo_show_text(cr, label.c_str());
        cairo_move_to(cr, p.x - 4, y);
        cairo_line_to(cr, p.x, y);
    }
    cairo_stroke(cr);
}

void ReportChart::drawSeries(cairo_t* cr, const Panel& p, const std::vector<double>& values,
                             const std::vector<double>& line, Colour c) {
    const double step = p.width / std::max(1, p.columns);
    auto at = [&](size_t i, double v) {
        // The position in the vector picks the column and half a step centres the point in it, so
        // the values must start at the first column and leave no gaps. Values beyond the scale are
        // held at the panel's edge.
        return std::pair{p.x + step * (static_cast<double>(i) + 0.5),
                         p.y + p.height * (1.0 - std::clamp(v / p.top, 0.0, 1.0))};
    };
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.45);
    for (size_t i = 0; i < values.size(); ++i) {
        const auto [x, y] = at(i, values[i]);
        // Each dot is filled before the next begins: an arc added to an open path would be joined
        // to the previous one by a line.
        cairo_arc(cr, x, y, DOT, 0, FULL_TURN);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_set_line_width(cr, 2.2);
    for (size_t i = 0; i < line.size(); ++i) {
        const auto [x, y] = at(i, line[i]);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

void ReportChart::drawBand(cairo_t* cr, const Panel& p) {
    // The casual curve's targets: its first ten levels at or above the start, its last ten
    // levels inside the end band, and the expert's floor on every level.
    const double step = p.width / std::max(1, p.columns);
    auto y = [&](double v) { return p.y + p.height * (1.0 - v / p.top); };
    cairo_set_source_rgba(cr, 0.2, 0.7, 0.3, 0.18);
    // y(1.0) is the top edge of a panel that counts win rates from 0 to 1, so this box hangs from
    // there down to the start target. The second box takes END_TO as its upper edge.
    cairo_rectangle(cr, p.x, y(1.0), step * CurveFigures::WINDOW,
                    y(CalibrationCheck::START_AT_LEAST) - y(1.0));
    cairo_rectangle(cr, p.x + p.width - step * CurveFigures::WINDOW, y(CalibrationCheck::END_TO),
                    step * CurveFigures::WINDOW,
                    y(CalibrationCheck::END_FROM) - y(CalibrationCheck::END_TO));
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.3, 0.7);
    cairo_set_line_width(cr, 1.2);
    const double dashes[] = {6.0, 4.0};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double v :
         {CalibrationCheck::END_FROM, CalibrationCheck::END_TO, CalibrationCheck::START_AT_LEAST}) {
        cairo_move_to(cr, p.x, y(v));
        cairo_line_to(cr, p.x + p.width, y(v));
    }
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.2, 0.4, 0.75, 0.7);
    cairo_move_to(cr, p.x, y(CalibrationCheck::EXPERT_AT_LEAST));
    cairo_line_to(cr, p.x + p.width, y(CalibrationCheck::EXPERT_AT_LEAST));
    cairo_stroke(cr);
    // The dash stays set in the context, and the ticks and curves drawn next would come out broken
    // without this reset.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void ReportChart::drawLegend(cairo_t* cr, double x, double y,
                             const std::vector<std::pair<std::string, Colour>>& entries) {
    cairo_set_font_size(cr, LABEL_SIZE);
    for (const auto& [label, c] : entries) {
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_rectangle(cr, x, y - 10, 22, 10);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, x + 28, y);
        cairo_show_text(cr, label.c_str());
        cairo_text_extents_t extents;
        cairo_text_extents(cr, label.c_str(), &extents);
        // A text 40 wide puts the next entry 92 further right: 28 for the colour box and its gap,
        // the text, and 24 between entries.
        x += 28 + extents.width + 24;
    }
}

void ReportChart::drawModeRow(cairo_t* cr, const Report& report, GameModes mode, double y) {
    const std::string name = modeKey(mode);
    // Margins of 90 and a gap of 90 leave 1530 of the 1800: the win panel takes 948.6 and the star
    // panel 581.4, which ends at 1710, one margin from the edge.
    const double inner = WIDTH - 2 * MARGIN - PANEL_GAP;
    const Panel winPanel{MARGIN, y, inner * 0.62, rowPanelHeight(), 1.0, CalibrationCheck::LEVELS};
    const Panel starPanel{MARGIN + inner * 0.62 + PANEL_GAP,
                          y,
                          inner * 0.38,
                          rowPanelHeight(),
                          static_cast<double>(STARS),
                          CalibrationCheck::LEVELS};
    drawFrame(cr, winPanel,
              name + ": win rate per level (dots) and over ten neighbouring levels (lines)",
              "level (seasons of 100)", "games won", Season::SEASON_COUNT);
    // This comes after drawFrame, whose white fill would cover it, and before the series, so that
    // dots and lines lie on top.
    drawBand(cr, winPanel);
    drawTicks(cr, winPanel, {0.0, 0.25, 0.5, 0.75, 1.0}, 100, " %");
    drawFrame(cr, starPanel, name + ": stars per game (a lost game counts none)",
              "level (seasons of 100)", "stars", Season::SEASON_COUNT);
    drawTicks(cr, starPanel, {0.0, 1.0, 2.0, 3.0}, 1, "");
    std::vector<std::pair<std::string, Colour>> legend;
    for (const std::string& model : report.models()) {
        const std::vector<LevelRow> rows = report.levelsOf(mode, model);
        std::vector<double> wins;
        std::vector<double> stars;
        for (const LevelRow& row : rows) {
            wins.push_back(row.winRate());
            stars.push_back(row.starsMean);
        }
        const CurveFigures figures(rows);
        drawSeries(cr, winPanel, wins, figures.smoothed(), colourOf(model));
        drawSeries(cr, starPanel, stars, CurveFigures::neighbourAverage(stars), colourOf(model));
        legend.push_back({model, colourOf(model)});
    }
    legend.push_back({"casual target (start, end band)", Colour{0.5, 0.8, 0.55}});
    legend.push_back({"expert floor (dashed)", Colour{0.55, 0.65, 0.85}});
    drawLegend(cr, winPanel.x, winPanel.y + winPanel.height + 58, legend);
}

void ReportChart::drawArcadeRow(cairo_t* cr, const Report& report, double y) {
    const std::vector<std::string> models = report.models();
    std::vector<std::vector<double>> counts;
    // Starts at 1 so that the scale is not zero when there are no runs. The largest count over all
    // models has to be known before any bar is drawn, hence the separate first loop.
    double most = 1;
    for (const std::string& model : models) {
        // There is a slot for each number from 0 to 20, so 21; a number outside that range lands
        // in the nearest end slot.
        std::vector<double> byCleared(ARCADE_LEVELS + 1, 0.0);
        for (const RunRow& run : report.runsOf(model)) {
            byCleared[static_cast<size_t>(std::clamp(run.levelsCleared, 0, ARCADE_LEVELS))] += 1;
        }
        most = std::max(most, *std::max_element(byCleared.begin(), byCleared.end()));
        counts.push_back(byCleared);
    }
    const Panel p{MARGIN,           y,          (WIDTH - 2 * MARGIN) * 0.62,
                  rowPanelHeight(), most * 1.1, ARCADE_LEVELS + 1};
    drawFrame(cr, p, "arcade: runs by levels cleared", "levels cleared in a run (0 to 20)", "runs",
              1);
    const double slot = p.width / p.columns;
    // Two pixels stay free on each side of a slot. With two models, a slot of about 47.8 gives
    // bars of about 21.9 side by side.
    const double bar = (slot - 4) / std::max<size_t>(1, models.size());
    std::vector<std::pair<std::string, Colour>> legend;
    for (size_t m = 0; m < models.size(); ++m) {
        const Colour c = colourOf(models[m]);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        for (size_t i = 0; i < counts[m].size(); ++i) {
            const double height = p.height * counts[m][i] / p.top;
            cairo_rectangle(cr, p.x + slot * static_cast<double>(i) + 2 + bar * m,
                            p.y + p.height - height, bar, height);
        }
        cairo_fill(cr);
        legend.push_back({models[m], c});
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_set_font_size(cr, LABEL_SIZE);
    for (int i = 0; i <= ARCADE_LEVELS; ++i) {
        cairo_move_to(cr, p.x + slot * i + slot / 3, p.y + p.height + 18);
        cairo_show_text(cr, std::to_string(i).c_str());
    }
    std::vector<double> ticks;
    // Whole steps that give at most six ticks: a highest count of 12 gives steps of 3 (0, 3, 6, 9,
    // 12), and counts up to 5 give steps of 1.
    for (double v = 0; v <= most; v += std::max(1.0, std::ceil(most / 5))) {
        ticks.push_back(v);
    }
    drawTicks(cr, p, ticks, 1, "");
    drawLegend(cr, p.x + p.width + 40, p.y + 20, legend);
}

bool ReportChart::write(const Report& report, const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.93);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    drawModeRow(cr, report, MODE_CLASSICAL, PANEL_GAP / 2 + 10);
    drawModeRow(cr, report, MODE_PUZZLE, ROW_HEIGHT + PANEL_GAP / 2 + 10);
    drawArcadeRow(cr, report, 2 * ROW_HEIGHT + PANEL_GAP / 2 + 10);
    cairo_destroy(cr);
    // Cairo reports a failed creation through the object's status and not as null, so a surface
    // that could not be made shows up here as a status other than success.
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}
