#pragma once

#include <vector>

#include "tools/levelcheck/Report.h"

// One season of a mode as one player model played it.
struct SeasonSummary {
    int season = 0;
    int levels = 0;
    // The mean of the levels' win rates, and the lowest.
    double winRate = 0;
    double lowestWinRate = 0;
    int wins = 0;
    int threeStars = 0;
    double starsMean = 0;
    // The best stars per level summed over the levels up to the end of this season.
    int bestStarsSoFar = 0;
    double shotsMean = 0;

    // Of the won games, the share won with all three stars.
    double threeStarShare() const { return wins > 0 ? static_cast<double>(threeStars) / wins : 0; }
};

// The shape of one mode's win rates for one model: levels in windows of ten (1-10, 11-20, ...),
// the running average over ten neighbouring levels, the seasons.
class CurveFigures {
public:
    static constexpr int WINDOW = 10;

    // rows: one mode and model, by level.
    explicit CurveFigures(const std::vector<LevelRow>& rows);

    // The mean win rate of each window of ten levels, in order.
    const std::vector<double>& windows() const { return windowRates; }
    // The win rate of each level averaged with its neighbours, ten levels in all (fewer at the
    // ends of the mode).
    std::vector<double> smoothed() const;
    // Each value averaged with its neighbours, WINDOW values in all (fewer at the ends).
    static std::vector<double> neighbourAverage(const std::vector<double>& values);
    // The largest step by which a window is easier than the window before it, leaving out the
    // windows that open a season; `at` gets the first level of that window.
    double largestRise(int& at) const;
    double lowestLevelRate(int& at) const;
    std::vector<SeasonSummary> seasons() const;

private:
    std::vector<LevelRow> rows;
    std::vector<double> windowRates;
};
