#include "tools/levelcheck/SeasonTable.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace {
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}
}  // namespace

void SeasonTable::write(std::ostream& out, const LevelStats& stats) {
    out << "| mode | season | levels | win rate | lowest level win rate | never won | shots | "
           "stars per level | stars so far (average, best seed) |\n";
    out << "|---|---|---|---|---|---|---|---|---|\n";
    for (const SeasonFigures& s : stats.seasons()) {
        if (s.mode == modeKey(MODE_ARCADE)) {
            continue;
        }
        out << "| " << s.mode << " | " << s.season << " | " << s.levels << " | "
            << fixed(100 * s.winRate, 1) << " % | " << fixed(100 * s.lowestWinRate, 0) << " % | "
            << s.levelsNeverWon << " | " << fixed(s.shots, 1) << " | " << fixed(s.stars, 2) << " | "
            << fixed(s.starsSoFar, 0) << ", " << s.bestStarsSoFar << " |\n";
    }
    for (const SeasonFigures& s : stats.seasons()) {
        if (s.mode == modeKey(MODE_ARCADE)) {
            out << "\narcade: " << s.levels << " runs, levels cleared " << fixed(s.reach, 1)
                << " on average, " << s.bestReach << " at best; all 20 cleared in "
                << fixed(100 * s.winRate, 0) << " % of runs; " << fixed(s.shots, 0)
                << " shots a run\n";
        }
    }
    for (const GameModes mode : {MODE_CLASSICAL, MODE_PUZZLE}) {
        const std::vector<int> never = stats.neverWon(mode);
        if (never.empty()) {
            continue;
        }
        out << "\n" << modeKey(mode) << " levels never won:";
        for (int level : never) {
            out << ' ' << level;
        }
        out << '\n';
    }
}
