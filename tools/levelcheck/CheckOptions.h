#pragma once

#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/PlayerModel.h"

// The command line of levelcheck (its --help tells it): play the levels with a player model,
// gather the games into the report's CSV, write the report's chart and figures, or check the
// report against the figures the curve is tuned to.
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

    static CommandLine commandLine();
    // False, with `error` set, for a command line that asks for nothing sensible.
    bool parse(const CommandLine::Parsed& parsed, std::string& error);

private:
    bool readOption(const CommandLine::Given& given, std::string& error);
    bool parseLevels(const std::string& text);
};
