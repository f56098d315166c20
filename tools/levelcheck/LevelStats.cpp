/*
 * Gathers single game results into figures per level and then per season. The constructor sorts
 * the results once: arcade runs are kept whole, other games are summed under their mode and level
 * and then averaged. The remaining methods only read those maps, and they rely on the ascending
 * order of levels for their own order and for the running star totals.
 */
#include "tools/levelcheck/LevelStats.h"

#include <algorithm>

LevelStats::LevelStats(const std::vector<GameResult>& results) {
    for (const GameResult& r : results) {
        if (r.mode == MODE_ARCADE) {
            runs.push_back(r);
            continue;
        }
        LevelFigures& f = byMode[r.mode][r.level];
        ++f.games;
        f.wins += r.won ? 1 : 0;
        f.shots += r.shots;
        f.stars += r.stars;
        f.bestStars = std::max(f.bestStars, r.stars);
    }
    // The sums become means only after all results are in. A level has an entry only if a game was
    // counted, so games is at least 1.
    for (auto& [mode, levels] : byMode) {
        for (auto& [level, f] : levels) {
            f.shots /= f.games;
            f.stars /= f.games;
        }
    }
}

const std::map<int, LevelFigures>& LevelStats::levels(GameModes mode) const {
    // A mode without games gets this shared empty map, so callers always receive a valid reference
    // and can loop over it.
    static const std::map<int, LevelFigures> none;
    const auto found = byMode.find(mode);
    return found == byMode.end() ? none : found->second;
}

// Levels without any game are not listed, since only played levels have an entry.
std::vector<int> LevelStats::neverWon(GameModes mode) const {
    std::vector<int> out;
    for (const auto& [level, f] : levels(mode)) {
        if (f.wins == 0) {
            out.push_back(level);
        }
    }
    return out;
}

void LevelStats::addSeasons(GameModes mode, std::vector<SeasonFigures>& out) const {
    double starsSoFar = 0;
    int bestSoFar = 0;
    std::map<int, SeasonFigures> seasons;
    for (const auto& [level, f] : levels(mode)) {
        // Taking 1 off first keeps a season's last level in that season; the next level starts the
        // following one.
        const int season = (level - 1) / LEVELS_PER_SEASON + 1;
        SeasonFigures& s = seasons[season];
        if (s.levels == 0) {
            s.mode = modeKey(mode);
            s.season = season;
            s.lowestWinRate = 1.0;
        }
        ++s.levels;
        s.levelsNeverWon += f.wins == 0 ? 1 : 0;
        s.winRate += f.winRate();
        s.lowestWinRate = std::min(s.lowestWinRate, f.winRate());
        s.shots += f.shots;
        s.stars += f.stars;
        starsSoFar += f.stars;
        bestSoFar += f.bestStars;
        // Each level overwrites the totals, so the season ends up with the value at its last
        // played level, earlier seasons included.
        s.starsSoFar = starsSoFar;
        s.bestStarsSoFar = bestSoFar;
    }
    for (auto& [season, s] : seasons) {
        s.winRate /= s.levels;
        s.shots /= s.levels;
        s.stars /= s.levels;
        out.push_back(s);
    }
}

std::vector<SeasonFigures> LevelStats::seasons() const {
    std::vector<SeasonFigures> out;
    addSeasons(MODE_CLASSICAL, out);
    addSeasons(MODE_PUZZLE, out);
    // Arcade has no seasons, so its runs share one row at the end, where `levels` holds the number
    // of runs and serves as the divisor. Without runs the row is left out, which also avoids
    // dividing by zero.
    if (!runs.empty()) {
        SeasonFigures a;
        a.mode = modeKey(MODE_ARCADE);
        a.levels = static_cast<int>(runs.size());
        a.lowestWinRate = 1.0;
        for (const GameResult& r : runs) {
            a.reach += r.reached;
            a.bestReach = std::max(a.bestReach, r.reached);
            a.shots += r.shots;
            a.winRate += r.won ? 1.0 : 0.0;
        }
        a.reach /= a.levels;
        a.shots /= a.levels;
        a.winRate /= a.levels;
        out.push_back(a);
    }
    return out;
}
