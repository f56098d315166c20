#include "tools/levelcheck/CheckOptions.h"

#include <exception>
#include <utility>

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
}  // namespace

bool CheckOptions::parseLevels(const std::string& text) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return toInt(text, firstLevel) && toInt(text, lastLevel) && firstLevel >= 1;
    }
    return toInt(text.substr(0, dash), firstLevel) && toInt(text.substr(dash + 1), lastLevel) &&
           firstLevel >= 1 && lastLevel >= firstLevel;
}

bool CheckOptions::parse(const std::vector<std::string>& args, std::string& error) {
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
    if (!known) {
        error = "the first word is play, summarise, report or check";
        return false;
    }
    std::vector<std::string> words;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--seeds" || arg == "--first-seed") {
            int value = 0;
            if (!hasValue || !toInt(args[++i], value) || value < (arg == "--seeds" ? 1 : 0)) {
                error = arg + " needs a number";
                return false;
            }
            if (arg == "--seeds") {
                seeds = value;
            } else {
                firstSeed = static_cast<unsigned>(value);
            }
        } else if (arg == "--model") {
            if (!hasValue || !PlayerModel::byName(args[++i], model)) {
                error = arg + " needs a player model: expert or casual";
                return false;
            }
        } else if (arg == "--assets" || arg == "--chart" || arg == "--table") {
            if (!hasValue) {
                error = arg + " needs a path";
                return false;
            }
            (arg == "--assets" ? assetsDir : arg == "--chart" ? chartPath : tablePath) = args[++i];
        } else {
            words.push_back(arg);
        }
    }
    if (command != Command::Play) {
        inputs = words;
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
    if (words.size() == 2 && !parseLevels(words[1])) {
        error = "levels are FIRST or FIRST-LAST, from 1";
        return false;
    }
    return true;
}
