/*
 * Turns the command line into a filled CheckOptions or one line of error text. Control starts in
 * parse: the first operand picks the command, readOption takes the options one by one, and the
 * other operands become input files or, for play, a mode and its levels. The first mistake ends
 * the parse, and fields set before it keep their new values, so use them only after parse returned
 * true. The names declared in commandLine are the ones readOption tells apart, so change the two
 * together.
 */
#include "tools/levelcheck/CheckOptions.h"

#include <exception>
#include <utility>

#include "tools/levelcheck/GameResult.h"

namespace {
// std::stoi stops at the first character that does not fit a number, so the count of used
// characters shows whether the whole text was one: "12" passes, "12x" does not. It throws on empty
// text and on a number too large for an int, which also gives false.
bool toInt(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

// A single level fills both ends: "7" gives 7 to 7, while "3-7" gives 3 to 7. "0" and "7-3" are
// refused, and so is "-3", whose dash leaves an empty first half.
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
        {"play MODE [FIRST[-LAST]] [--model expert|casual] [--seeds N] [--first-seed S] "
         "[--assets DIR]",
         "summarise GAMES_CSV...", "report CSV [--chart PNG] [--table MD]", "check CSV"},
        "Plays the level files of Marble Cove with the bot as one of its player models,\n"
        "headless, and prints one CSV line per game (arcade: per run); gathers such lines into\n"
        "the report's CSV (one line per level and model, one per run); writes the report's\n"
        "chart and figures from it; or checks it against the figures the curve is tuned to\n"
        "(status 1 when one is missed).",
        {{"model", "NAME", "play: the player model, expert (the default) or casual"},
         {"seeds", "N", "games per level (arcade: runs), from 1"},
         {"first-seed", "S", "the seed of the first game"},
         {"assets", "DIR", "the generated assets to play with"},
         {"chart", "PNG", "report: write the chart to PNG"},
         {"table", "MD", "report: write the figures to MD instead of standard output"}});
}

// The last branch takes a name not tested for as the table's path, so a new option needs a branch
// of its own.
bool CheckOptions::readOption(const CommandLine::Given& given, std::string& error) {
    const std::string& name = given.name;
    if (name == "seeds" || name == "first-seed") {
        int value = 0;
        // A count of games starts at 1 but a seed may be 0; no negative number reaches the cast to
        // unsigned below.
        if (!toInt(given.value, value) || value < (name == "seeds" ? 1 : 0)) {
            error = "--" + name + " needs a number";
            return false;
        }
        if (name == "seeds") {
            seeds = value;
        } else {
            firstSeed = static_cast<unsigned>(value);
        }
    } else if (name == "model") {
        if (!PlayerModel::byName(given.value, model)) {
            error = "--model needs a player model: expert or casual";
            return false;
        }
    } else {
        (name == "assets" ? assetsDir : name == "chart" ? chartPath : tablePath) = given.value;
    }
    return true;
}

bool CheckOptions::parse(const CommandLine::Parsed& parsed, std::string& error) {
    const std::vector<std::string>& args = parsed.operands;
    const std::pair<const char*, Command> commands[] = {{"play", Command::Play},
                                                        {"summarise", Command::Summarise},
                                                        {"report", Command::Report},
                                                        {"check", Command::Check}};
    bool known = false;
    for (const auto& [word, which] : commands) {
        if (!args.empty() && args[0] == word) {
            command = which;
            known = true;
        }
    }
    // With no operands nothing is known either, so this return also protects the step past args[0]
    // further down.
    if (!known) {
        error = "the first word is play, summarise, report or check";
        return false;
    }
    for (const CommandLine::Given& given : parsed.options) {
        if (!readOption(given, error)) return false;
    }
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (command != Command::Play) {
        inputs = words;
        // The summarise command takes one file or more, report and check exactly one.
        if (inputs.empty() || (command != Command::Summarise && inputs.size() != 1)) {
            error = args[0] + (command == Command::Summarise ? " needs CSV files of games"
                                                             : " needs the report's CSV file");
            return false;
        }
        return true;
    }
    if (words.empty() || words.size() > 2 || !modeFromKey(words[0], mode)) {
        error = "play needs a mode: classical, puzzle or arcade";
        return false;
    }
    // Without a second word the level fields keep their defaults, 1 and 0, which mean the whole
    // mode.
    if (words.size() == 2 && !parseLevels(words[1])) {
        error = "levels are FIRST or FIRST-LAST, from 1";
        return false;
    }
    return true;
}
