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

bool CheckOptions::parse(const std::vector<std::string>& args, std::string& error) {
    if (args.empty() || (args[0] != "play" && args[0] != "report")) {
        error = "the first word is play or report";
        return false;
    }
    command = args[0] == "play" ? Command::Play : Command::Report;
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
        } else if (arg == "--aim-error") {
            if (!hasValue || !toFloat(args[++i], aimError) || aimError < 0 || aimError > 1) {
                error = arg + " needs a number from 0 to 1";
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
