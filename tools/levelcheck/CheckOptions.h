#pragma once

#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/BotPlayer.h"

// The command line of levelcheck (its --help tells it): play the levels, or report on the
// results of earlier plays.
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

    static CommandLine commandLine();
    // False, with `error` set, for a command line that asks for nothing sensible.
    bool parse(const CommandLine::Parsed& parsed, std::string& error);

private:
    bool readOption(const CommandLine::Given& given, std::string& error);
    bool parseLevels(const std::string& text);
};
