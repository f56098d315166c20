#include "tools/levelcheck/CheckOptions.h"

#include <exception>

#include "tools/levelcheck/GameResult.h"

namespace {
bool toInt(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

bool toFloat(const std::string& text, float& value) {
    try {
        size_t used = 0;
        value = std::stof(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

bool CheckOptions::parseLevels(const std::string& text) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return toInt(text, firstLevel) && toInt(text, lastLevel) && firstLevel >= 1;
    }
    return toInt(text.substr(0, dash), firstLevel) && toInt(text.substr(dash + 1), lastLevel) &&
           firstLevel >= 1 && lastLevel >= firstLevel;
}

CommandLine CheckOptions::commandLine() {
    return CommandLine(
        "levelcheck",
        {"play MODE [FIRST[-LAST]] [--seeds N] [--first-seed S] [--aim-error E] [--assets DIR]",
         "report CSV... [--chart PNG] [--table MD]"},
        "Plays the level files of Marble Cove with the bot, headless, and prints one CSV line\n"
        "per game (arcade: per run); or reads such lines and writes the chart and the table of\n"
        "figures per mode and season.",
        {{"seeds", "N", "games per level (arcade: runs), from 1"},
         {"first-seed", "S", "the seed of the first game"},
         {"aim-error", "E", "how far the bot's aim strays, from 0 to 1"},
         {"assets", "DIR", "the generated assets to play with"},
         {"chart", "PNG", "report: write the chart to PNG"},
         {"table", "MD", "report: write the table to MD instead of standard output"}});
}

bool CheckOptions::readOption(const CommandLine::Given& given, std::string& error) {
    const std::string& name = given.name;
    if (name == "seeds" || name == "first-seed") {
        int value = 0;
        if (!toInt(given.value, value) || value < (name == "seeds" ? 1 : 0)) {
            error = "--" + name + " needs a number";
            return false;
        }
        if (name == "seeds") {
            seeds = value;
        } else {
            firstSeed = static_cast<unsigned>(value);
        }
    } else if (name == "aim-error") {
        if (!toFloat(given.value, aimError) || aimError < 0 || aimError > 1) {
            error = "--aim-error needs a number from 0 to 1";
            return false;
        }
    } else {
        (name == "assets" ? assetsDir : name == "chart" ? chartPath : tablePath) = given.value;
    }
    return true;
}

bool CheckOptions::parse(const CommandLine::Parsed& parsed, std::string& error) {
    const std::vector<std::string>& args = parsed.operands;
    if (args.empty() || (args[0] != "play" && args[0] != "report")) {
        error = "the first word is play or report";
        return false;
    }
    command = args[0] == "play" ? Command::Play : Command::Report;
    for (const CommandLine::Given& given : parsed.options) {
        if (!readOption(given, error)) return false;
    }
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (command == Command::Report) {
        inputs = words;
        if (inputs.empty()) {
            error = "report needs a CSV file";
        }
        return !inputs.empty();
    }
    if (words.empty() || words.size() > 2 || !modeFromKey(words[0], mode)) {
        error = "play needs a mode: classical, puzzle or arcade";
        return false;
    }
    if (words.size() == 2 && !parseLevels(words[1])) {
        error = "levels are FIRST or FIRST-LAST, from 1";
        return false;
    }
    return true;
}
