#pragma once

#include <string>
#include <vector>

#include "game/board/GameEnums.h"
#include "tools/levelcheck/GameResult.h"

// One level as one player model played it, over all its games. A lost game counts no stars:
// only a won level stores its stars in the player's record.
struct LevelRow {
    GameModes mode = MODE_CLASSICAL;
    int level = 0;
    std::string model;
    int games = 0;
    int wins = 0;
    // Games won with all three stars.
    int threeStars = 0;
    double starsMean = 0;
    // The best stars of any game: what a player who replays the level keeps.
    int starsBest = 0;
    double shotsMean = 0;

    double winRate() const { return games > 0 ? static_cast<double>(wins) / games : 0.0; }
};

// One arcade run of a player model.
struct RunRow {
    std::string model;
    int run = 0;
    int levelsCleared = 0;
    unsigned score = 0;
};

// The bot's results gathered per level and model, and its arcade runs: what the committed
// report's CSV holds, and all that the chart, the figures and the calibration check read.
struct Report {
    std::vector<LevelRow> levels;
    std::vector<RunRow> runs;

    // Games of the same mode, level and model are gathered into one row; rows come by model,
    // mode and level, runs by model and seed.
    static Report gather(const std::vector<GameResult>& results);

    // The rows of one mode and model, by level.
    std::vector<LevelRow> levelsOf(GameModes mode, const std::string& model) const;
    std::vector<RunRow> runsOf(const std::string& model) const;
    // The models that appear in the report, in the order they first appear.
    std::vector<std::string> models() const;
};
