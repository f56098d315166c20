#pragma once

#include <string>
#include <vector>

#include "game/board/GameEnums.h"
#include "tools/levelcheck/BotPlayer.h"

// The command line of levelcheck.
//   levelcheck play MODE [FIRST[-LAST]] [--seeds N] [--first-seed S] [--aim-error E]
//                   [--assets DIR]
//       plays the levels (arcade: N runs) and prints one CSV line per game
//   levelcheck report CSV... [--chart PNG] [--table MD]
//       reads results and writes the chart and the table of figures per mode and season
struct CheckOptions {
    enum class Command { Play, Report };

    static constexpr int DEFAULT_SEEDS = 5;

    Command command = Command::Play;
    GameModes mode = MODE_CLASSICAL;
    int firstLevel = 1;
    int lastLevel = 0;  // 0: the mode's last level
    int seeds = DEFAULT_SEEDS;
    unsigned firstSeed = 1;
    float aimError = BotPlayer::STEADY_AIM;
    std::string assetsDir;
    std::vector<std::string> inputs;
    std::string chartPath;
    std::string tablePath;

    // False, with `error` set, for a command line that asks for nothing sensible.
    bool parse(const std::vector<std::string>& args, std::string& error);

private:
    bool parseLevels(const std::string& text);
};
