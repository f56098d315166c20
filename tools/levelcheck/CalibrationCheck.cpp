/*
 * Holds the played results against the difficulty targets and returns one Verdict for each, with
 * the target, the measured value and whether it was met. judge first checks that enough games were
 * played, then judges the classical and puzzle curves and the arcade averages, all appending to
 * one list. Absent results become failed verdicts instead of being passed over, and allMet reduces
 * the list to a single answer.
 */
#include "tools/levelcheck/CalibrationCheck.h"

#include <algorithm>
#include <cstdio>

#include "game/levels/Season.h"
#include "tools/levelcheck/CurveFigures.h"
#include "tools/levelcheck/PlayerModel.h"

namespace {
std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
    return text;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
}  // namespace

// An empty list is a failure; all_of alone would return true for it.
bool CalibrationCheck::allMet(const std::vector<Verdict>& verdicts) {
    return !verdicts.empty() &&
           std::all_of(verdicts.begin(), verdicts.end(), [](const Verdict& v) { return v.met; });
}

std::vector<Verdict> CalibrationCheck::judge(const Report& report) {
    std::vector<Verdict> out = coverage(report);
    judgeMode(report, MODE_CLASSICAL, out);
    judgeMode(report, MODE_PUZZLE, out);
    judgeArcade(report, out);
    return out;
}

std::vector<Verdict> CalibrationCheck::coverage(const Report& report) {
    std::vector<Verdict> out;
    for (const std::string& model : {PlayerModel::casual().name, PlayerModel::expert().name}) {
        for (const GameModes mode : {MODE_CLASSICAL, MODE_PUZZLE}) {
            const std::vector<LevelRow> rows = report.levelsOf(mode, model);
            // Starts from the first row so that the minimum is a real count. With no rows it stays
            // 0.
            int fewest = rows.empty() ? 0 : rows.front().games;
            for (const LevelRow& row : rows) {
                fewest = std::min(fewest, row.games);
            }
            out.push_back(
                {modeKey(mode) + ", " + model + ": all " + std::to_string(LEVELS) +
                     " levels, at least " + std::to_string(GAMES_AT_LEAST) + " games each",
                 std::to_string(rows.size()) + " levels, fewest games " + std::to_string(fewest),
                 static_cast<int>(rows.size()) == LEVELS && fewest >= GAMES_AT_LEAST});
        }
        const size_t runs = report.runsOf(model).size();
        out.push_back({"arcade, " + model + ": at least " + std::to_string(RUNS_AT_LEAST) + " runs",
                       std::to_string(runs) + " runs", static_cast<int>(runs) >= RUNS_AT_LEAST});
    }
    return out;
}

// Takes the curve's shape and the stars from the casual player, and the check that every level can
// be won from the expert. Where the casual figures are missing or incomplete, it adds a failed
// verdict and returns early.
void CalibrationCheck::judgeMode(const Report& report, GameModes mode, std::vector<Verdict>& out) {
    const std::string name = modeKey(mode);
    const CurveFigures casual(report.levelsOf(mode, PlayerModel::casual().name));
    const CurveFigures expert(report.levelsOf(mode, PlayerModel::expert().name));
    const std::vector<double>& windows = casual.windows();
    // Also protects front() and back() below, which are undefined on an empty vector.
    if (windows.empty()) {
        out.push_back({name + ": casual results", "none", false});
        return;
    }
    out.push_back({name + ": casual win rate of levels 1-10 at least " + percent(START_AT_LEAST),
                   percent(windows.front()), windows.front() >= START_AT_LEAST});
    // A band and not a minimum: an ending that is too easy fails just as one that is too hard
    // does.
    out.push_back({name + ": casual win rate of the last ten levels from " + percent(END_FROM) +
                       " to " + percent(END_TO),
                   percent(windows.back()),
                   windows.back() >= END_FROM && windows.back() <= END_TO});
    int riseAt = 0;
    const double rise = casual.largestRise(riseAt);
    // The level range is added only when a rise was found: riseAt 21 with a window of ten prints
    // "levels 21-30". The 1e-9 absorbs rounding, since 0.8 - 0.7 comes out slightly above 0.1 in
    // floating point and would fail a limit of exactly 0.1.
    out.push_back({name + ": no window of ten levels more than " + oneDecimal(100 * LARGEST_RISE) +
                       " points easier for casual than the one before, outside season starts",
                   oneDecimal(100 * rise) + " points at most" +
                       (riseAt > 0 ? " (levels " + std::to_string(riseAt) + "-" +
                                         std::to_string(riseAt + CurveFigures::WINDOW - 1) + ")"
                                   : ""),
                   rise <= LARGEST_RISE + 1e-9});
    int lowestAt = 0;
    const double lowest = expert.lowestLevelRate(lowestAt);
    // lowestAt stays 0 when there is no expert level to judge, and the verdict then fails whatever
    // rate was returned.
    out.push_back({name + ": the expert wins every level in at least " + percent(EXPERT_AT_LEAST) +
                       " of its games",
                   "lowest " + percent(lowest) + " (level " + std::to_string(lowestAt) + ")",
                   lowestAt > 0 && lowest >= EXPERT_AT_LEAST - 1e-9});
    const std::vector<SeasonSummary> seasons = casual.seasons();
    // The loop at the end indexes by season number, so it needs a summary for each season.
    if (seasons.size() != static_cast<size_t>(Season::SEASON_COUNT)) {
        out.push_back({name + ": casual results in every season",
                       std::to_string(seasons.size()) + " seasons", false});
        return;
    }
    out.push_back({name + ": casual all three stars on at most " +
                       percent(THREE_STARS_FIRST_SEASON) + " of its wins in season 1",
                   percent(seasons.front().threeStarShare()),
                   seasons.front().threeStarShare() <= THREE_STARS_FIRST_SEASON});
    out.push_back({name + ": casual all three stars on at most " +
                       percent(THREE_STARS_LAST_SEASON) + " of its wins in season 4",
                   percent(seasons.back().threeStarShare()),
                   seasons.back().threeStarShare() <= THREE_STARS_LAST_SEASON});
    // Season 1 has no season before it to earn stars in, so the loop starts at 2. The vector
    // counts from 0, so `season - 2` is the season before: opening season 3 looks at index 1, the
    // total by the end of season 2.
    for (int season = 2; season <= Season::SEASON_COUNT; ++season) {
        const int needed = Season::getSeasonUnlockStar(mode, season);
        const int have = seasons[static_cast<size_t>(season - 2)].bestStarsSoFar;
        out.push_back({name + ": casual best stars per level open season " +
                           std::to_string(season) + " (" + std::to_string(needed) +
                           ") by the end of season " + std::to_string(season - 1),
                       std::to_string(have) + " stars", have >= needed});
    }
}

void CalibrationCheck::judgeArcade(const Report& report, std::vector<Verdict>& out) {
    // Averages the cleared levels over a model's runs: runs of 3, 4 and 8 give 5.0. No runs give 0
    // instead of a division by zero.
    auto meanCleared = [&](const std::string& model) {
        const std::vector<RunRow> runs = report.runsOf(model);
        double sum = 0;
        for (const RunRow& run : runs) {
            sum += run.levelsCleared;
        }
        return runs.empty() ? 0.0 : sum / static_cast<double>(runs.size());
    };
    const double casual = meanCleared(PlayerModel::casual().name);
    const double expert = meanCleared(PlayerModel::expert().name);
    // The casual average has an upper limit as well, so runs that last too long fail. The expert
    // is held only to a minimum.
    out.push_back({"arcade: a casual run clears " + oneDecimal(CASUAL_RUN_FROM) + " to " +
                       oneDecimal(CASUAL_RUN_TO) + " levels on average",
                   oneDecimal(casual), casual >= CASUAL_RUN_FROM && casual <= CASUAL_RUN_TO});
    out.push_back({"arcade: an expert run clears at least " + oneDecimal(EXPERT_RUN_AT_LEAST) +
                       " levels on average",
                   oneDecimal(expert), expert >= EXPERT_RUN_AT_LEAST});
}
