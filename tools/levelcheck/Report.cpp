/*
 * Turns single game results into the rows that the CSV, the chart and the figures work from.
 * gather puts each result into an arcade run or a per-level row, adds up the level rows and then
 * divides the sums into means; levelsOf, runsOf and models pick copies out of the two finished
 * lists.
 */
#include "tools/levelcheck/Report.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {
constexpr int ALL_STARS = 3;
}  // namespace

Report Report::gather(const std::vector<GameResult>& results) {
    std::map<std::tuple<std::string, GameModes, int>, LevelRow> rows;
    std::map<std::pair<std::string, unsigned>, RunRow> runs;
    for (const GameResult& r : results) {
        if (r.mode == MODE_ARCADE) {
            // A second result with the same model and seed replaces the first, so a run is counted
            // once.
            runs[{r.model, r.seed}] = RunRow{r.model, static_cast<int>(r.seed), r.reached, r.score};
            continue;
        }
        LevelRow& row = rows[{r.model, r.mode, r.level}];
        row.mode = r.mode;
        row.level = r.level;
        row.model = r.model;
        const int stars = r.won ? r.stars : 0;
        ++row.games;
        row.wins += r.won ? 1 : 0;
        row.threeStars += stars >= ALL_STARS ? 1 : 0;
        // starsMean and shotsMean hold plain sums until the loop below divides them: stars of 3, 0
        // and 2 add up to 5 and become 1.67.
        row.starsMean += stars;
        row.starsBest = std::max(row.starsBest, stars);
        row.shotsMean += r.shots;
    }
    Report report;
    // A row exists only because a game was added to it, so games is at least 1 here.
    for (auto& [key, row] : rows) {
        row.starsMean /= row.games;
        row.shotsMean /= row.games;
        report.levels.push_back(row);
    }
    for (const auto& [key, run] : runs) {
        report.runs.push_back(run);
    }
    return report;
}

std::vector<LevelRow> Report::levelsOf(GameModes mode, const std::string& model) const {
    std::vector<LevelRow> out;
    for (const LevelRow& row : levels) {
        if (row.mode == mode && row.model == model) {
            out.push_back(row);
        }
    }
    // Rows read from a CSV keep the file's order, so the order by level is made here.
    std::sort(out.begin(), out.end(),
              [](const LevelRow& a, const LevelRow& b) { return a.level < b.level; });
    return out;
}

std::vector<RunRow> Report::runsOf(const std::string& model) const {
    std::vector<RunRow> out;
    for (const RunRow& run : runs) {
        if (run.model == model) {
            out.push_back(run);
        }
    }
    return out;
}

std::vector<std::string> Report::models() const {
    std::vector<std::string> out;
    auto add = [&](const std::string& model) {
        if (std::find(out.begin(), out.end(), model) == out.end()) {
            out.push_back(model);
        }
    };
    for (const LevelRow& row : levels) {
        add(row.model);
    }
    for (const RunRow& run : runs) {
        add(run.model);
    }
    return out;
}
