#pragma once

#include <string>
#include <vector>

#include "tools/levelcheck/Report.h"

// One figure the levels are tuned to, as measured in a report.
struct Verdict {
    std::string figure;
    std::string measured;
    bool met = false;
};

// What the level curve is tuned to, checked on a report alone. Per numbered mode: the casual
// player's win rate starts high and ends in a band, no window of ten levels is much easier
// than the one before it except where a season begins, the expert wins every level in most of
// its games, all three stars are a second goal on few of the casual player's wins, and its
// best result per level still opens every season in time. Arcade: how far a run of each model
// goes. And enough games behind every figure.
class CalibrationCheck {
public:
    static constexpr double START_AT_LEAST = 0.90;
    static constexpr double END_FROM = 0.35;
    static constexpr double END_TO = 0.60;
    static constexpr double LARGEST_RISE = 0.10;
    static constexpr double EXPERT_AT_LEAST = 0.80;
    static constexpr double THREE_STARS_FIRST_SEASON = 0.60;
    static constexpr double THREE_STARS_LAST_SEASON = 0.25;
    static constexpr double CASUAL_RUN_FROM = 6;
    static constexpr double CASUAL_RUN_TO = 10;
    static constexpr double EXPERT_RUN_AT_LEAST = 15;
    static constexpr int GAMES_AT_LEAST = 20;
    static constexpr int RUNS_AT_LEAST = 50;
    static constexpr int LEVELS = 400;

    // Every figure: the games behind the report first, then the curve's figures.
    static std::vector<Verdict> judge(const Report& report);
    // Only the games behind the report: every level of both models and enough games and runs.
    static std::vector<Verdict> coverage(const Report& report);
    static bool allMet(const std::vector<Verdict>& verdicts);

private:
    static void judgeMode(const Report& report, GameModes mode, std::vector<Verdict>& out);
    static void judgeArcade(const Report& report, std::vector<Verdict>& out);
};
