#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/levelcheck/GameResult.h"

// The bot's games of one level gathered: how often it was won, and the average and best of
// its shots and stars.
struct LevelFigures {
    int games = 0;
    int wins = 0;
    double shots = 0;
    double stars = 0;
    int bestStars = 0;

    double winRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
};

// One season of a mode (or the whole arcade) summed up.
struct SeasonFigures {
    std::string mode;
    int season = 0;
    int levels = 0;
    int levelsNeverWon = 0;
    double winRate = 0;
    double lowestWinRate = 0;
    double shots = 0;
    double stars = 0;
    // Stars over the levels up to the end of this season: the bot's average, and its best
    // seed per level (what a player who replays a level keeps).
    double starsSoFar = 0;
    int bestStarsSoFar = 0;
    // Arcade: the levels a run cleared, on average and at best.
    double reach = 0;
    int bestReach = 0;
};

class LevelStats {
public:
    static constexpr int LEVELS_PER_SEASON = 100;

    explicit LevelStats(const std::vector<GameResult>& results);

    // The figures per level of a mode, by level number.
    const std::map<int, LevelFigures>& levels(GameModes mode) const;
    const std::vector<GameResult>& arcadeRuns() const { return runs; }
    // Per mode and season, then one line for the arcade runs.
    std::vector<SeasonFigures> seasons() const;
    // The levels of a mode that the bot never won.
    std::vector<int> neverWon(GameModes mode) const;

private:
    void addSeasons(GameModes mode, std::vector<SeasonFigures>& out) const;

    std::map<GameModes, std::map<int, LevelFigures>> byMode;
    std::vector<GameResult> runs;
};
