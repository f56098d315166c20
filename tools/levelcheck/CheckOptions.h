#pragma once

#include <string>
#include <vector>

#include "game/board/GameEnums.h"
#include "tools/levelcheck/PlayerModel.h"

// The command line of levelcheck.
//   levelcheck play MODE [FIRST[-LAST]] [--model NAME] [--seeds N] [--first-seed S]
//                   [--assets DIR]
//       plays the levels (arcade: N runs) with the player model (expert, casual) and prints
//       one CSV line per game
//   levelcheck summarise GAMES_CSV...
//       gathers the games per level and model (the report's CSV) and prints it
//   levelcheck report CSV [--chart PNG] [--table MD]
//       reads the report's CSV and writes the chart and the figures per mode and season
//   levelcheck check CSV
//       prints every figure the levels are tuned to; fails when one is missed
struct CheckOptions {
    enum class Command { Play, Summarise, Report, Check };

    static constexpr int DEFAULT_SEEDS = 5;

    Command command = Command::Play;
    GameModes mode = MODE_CLASSICAL;
    int firstLevel = 1;
    int lastLevel = 0;  // 0: the mode's last level
    int seeds = DEFAULT_SEEDS;
    unsigned firstSeed = 1;
    PlayerModel model = PlayerModel::expert();
    std::string assetsDir;
    std::vector<std::string> inputs;
    std::string chartPath;
    std::string tablePath;

    // False, with `error` set, for a command line that asks for nothing sensible.
    bool parse(const std::vector<std::string>& args, std::string& error);

private:
    bool parseLevels(const std::string& text);
};
