/*
 * Reduces the per-level rows of one mode and model to the figures that describe its difficulty
 * curve. The constructor copies the rows and averages them into windows once; largestRise works on
 * those windows, while the other figures are computed from the rows at each call. Levels count
 * from 1, and 0 as a reported level means that there was none to report.
 */
#include "tools/levelcheck/CurveFigures.h"

#include <algorithm>
#include <map>

#include "game/levels/Season.h"

CurveFigures::CurveFigures(const std::vector<LevelRow>& levelRows) : rows(levelRows) {
    std::map<int, std::pair<double, int>> sums;
    for (const LevelRow& row : rows) {
        // Level 10 falls in window 0 and level 11 in window 1. Only windows with rows get an
        // entry, and largestRise takes the position in windowRates for the window number, so it
        // counts on rows in every window.
        auto& [sum, count] = sums[(row.level - 1) / WINDOW];
        sum += row.winRate();
        ++count;
    }
    for (const auto& [window, sum] : sums) {
        windowRates.push_back(sum.first / sum.second);
    }
}

// The span is five values before an index and four after it: index 20 averages 15 to 24, index 0
// only 0 to 4. It holds at least the value itself, so the division never meets zero.
std::vector<double> CurveFigures::neighbourAverage(const std::vector<double>& values) {
    std::vector<double> out;
    const int n = static_cast<int>(values.size());
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - WINDOW / 2);
        const int to = std::min(n, i + WINDOW / 2);
        double sum = 0;
        for (int j = from; j < to; ++j) {
            sum += values[static_cast<size_t>(j)];
        }
        out.push_back(sum / (to - from));
    }
    return out;
}

std::vector<double> CurveFigures::smoothed() const {
    std::vector<double> rates;
    for (const LevelRow& row : rows) {
        rates.push_back(row.winRate());
    }
    return neighbourAverage(rates);
}

double CurveFigures::largestRise(int& at) const {
    double largest = 0;
    at = 0;
    constexpr int WINDOWS_PER_SEASON = Season::LEVELS_PER_SEASON / WINDOW;
    for (size_t w = 1; w < windowRates.size(); ++w) {
        // A window that opens a season may be easier than the one before it, so that step is not
        // measured.
        if (w % WINDOWS_PER_SEASON == 0) {
            continue;
        }
        const double rise = windowRates[w] - windowRates[w - 1];
        // Among equal rises the first is kept; if no window is easier than the last, the result is
        // 0 with `at` 0. For w = 3 the level reported is 31.
        if (rise > largest) {
            largest = rise;
            at = static_cast<int>(w) * WINDOW + 1;
        }
    }
    return largest;
}

double CurveFigures::lowestLevelRate(int& at) const {
    double lowest = 1.0;
    at = 0;
    for (const LevelRow& row : rows) {
        // An `at` of 0 marks that no row has been taken yet, so the first row counts even when its
        // rate is 1.0.
        if (at == 0 || row.winRate() < lowest) {
            lowest = row.winRate();
            at = row.level;
        }
    }
    return lowest;
}

std::vector<SeasonSummary> CurveFigures::seasons() const {
    std::map<int, SeasonSummary> bySeason;
    for (const LevelRow& row : rows) {
        SeasonSummary& s = bySeason[Season::getSeasonId(row.level)];
        if (s.levels == 0) {
            s.season = Season::getSeasonId(row.level);
            // The default of 0 would win every std::min below, so the lowest rate has to start
            // from the top.
            s.lowestWinRate = 1.0;
        }
        ++s.levels;
        s.winRate += row.winRate();
        s.lowestWinRate = std::min(s.lowestWinRate, row.winRate());
        s.wins += row.wins;
        s.threeStars += row.threeStars;
        s.starsMean += row.starsMean;
        s.bestStarsSoFar += row.starsBest;
        s.shotsMean += row.shotsMean;
    }
    std::vector<SeasonSummary> out;
    int bestSoFar = 0;
    // Until here bestStarsSoFar holds the season's own sum; this pass makes it a running total,
    // which needs the map's ascending order. Seasons with 40 and 35 best stars become 40 and 75.
    for (auto& [season, s] : bySeason) {
        bestSoFar += s.bestStarsSoFar;
        s.bestStarsSoFar = bestSoFar;
        s.winRate /= s.levels;
        s.starsMean /= s.levels;
        s.shotsMean /= s.levels;
        out.push_back(s);
    }
    return out;
}
