/*
 * Writes the figures of a report as Markdown: first the verdicts of the calibration check, then a
 * table each for classical and puzzle with a row per model and season, then the arcade averages.
 * The values are worked out from the report on each call, and nothing is kept between calls. A
 * table's heading, its rule and its rows are written separately and must agree in the number of
 * columns.
 */
#include "tools/levelcheck/SeasonTable.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "game/levels/Season.h"
#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/CurveFigures.h"

namespace {
// Rates are passed in times 100: 0.873 with one decimal becomes 87.3.
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
}  // namespace

void SeasonTable::write(std::ostream& out, const Report& report) {
    out << "# Level check figures\n\n"
        << "Made by `levelcheck report` from `levelcheck.csv` alone; `levelcheck check` fails "
           "when a figure is missed.\n\n"
        << "| figure | measured | met |\n|---|---|---|\n";
    for (const Verdict& v : CalibrationCheck::judge(report)) {
        out << "| " << v.figure << " | " << v.measured << " | " << (v.met ? "yes" : "**no**")
            << " |\n";
    }
    writeMode(out, report, MODE_CLASSICAL);
    writeMode(out, report, MODE_PUZZLE);
    writeArcade(out, report);
}

void SeasonTable::writeMode(std::ostream& out, const Report& report, GameModes mode) {
    // The leading line break leaves an empty line, which ends the table before it.
    out << "\n## " << modeKey(mode) << "\n\n"
        << "| model | season | levels | win rate | lowest level win rate | first, last ten "
           "levels | all three stars, of wins | stars per game | best stars so far (lock of "
           "the next season) | shots |\n"
        << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const std::string& model : report.models()) {
        const CurveFigures figures(report.levelsOf(mode, model));
        const std::vector<double>& windows = figures.windows();
        constexpr int WINDOWS_PER_SEASON = Season::LEVELS_PER_SEASON / CurveFigures::WINDOW;
        for (const SeasonSummary& s : figures.seasons()) {
            // Seasons count from 1 and windows from 0. With 100 levels in a season and windows of
            // ten, season 2 covers windows 10 to 19; if only 15 windows exist, `last` becomes 14
            // and not 19.
            const size_t first = static_cast<size_t>((s.season - 1) * WINDOWS_PER_SEASON);
            const size_t last = std::min(windows.size(), first + WINDOWS_PER_SEASON) - 1;
            // The last season has no next one to unlock, so 0 stands for no lock and the bracket
            // below is left out.
            const int lock = s.season < Season::SEASON_COUNT
                                 ? Season::getSeasonUnlockStar(mode, s.season + 1)
                                 : 0;
            out << "| " << model << " | " << s.season << " | " << s.levels << " | "
                << fixed(100 * s.winRate, 1) << " % | " << fixed(100 * s.lowestWinRate, 0)
                << " % | " << fixed(100 * windows[first], 0) << " %, "
                << fixed(100 * windows[last], 0) << " % | " << fixed(100 * s.threeStarShare(), 1)
                << " % | " << fixed(s.starsMean, 2) << " | " << s.bestStarsSoFar
                << (lock > 0 ? " (" + std::to_string(lock) + ")" : "") << " | "
                << fixed(s.shotsMean, 1) << " |\n";
        }
    }
}

void SeasonTable::writeArcade(std::ostream& out, const Report& report) {
    out << "\n## arcade\n\n| model | runs | levels cleared, average | fewest | most | all 20 "
           "cleared | score, average |\n|---|---|---|---|---|---|---|\n";
    for (const std::string& model : report.models()) {
        const std::vector<RunRow> runs = report.runsOf(model);
        // A model may appear in level rows alone; without this check the averages below would
        // divide by zero.
        if (runs.empty()) {
            continue;
        }
        double cleared = 0;
        double score = 0;
        // Starts from a real run, since a start of 0 would never give way to a higher count.
        int fewest = runs.front().levelsCleared;
        int most = 0;
        int complete = 0;
        constexpr int ARCADE_LEVELS = 20;
        for (const RunRow& run : runs) {
            cleared += run.levelsCleared;
            score += run.score;
            fewest = std::min(fewest, run.levelsCleared);
            most = std::max(most, run.levelsCleared);
            complete += run.levelsCleared >= ARCADE_LEVELS ? 1 : 0;
        }
        const double n = static_cast<double>(runs.size());
        out << "| " << model << " | " << runs.size() << " | " << fixed(cleared / n, 1) << " | "
            << fewest << " | " << most << " | " << complete << " | " << fixed(score / n, 0)
            << " |\n";
    }
}
