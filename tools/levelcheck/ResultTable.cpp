/*
 * Writes one CSV line per game and reads such lines back. line fixes the order of the fields and
 * parse takes them by the same positions, so these two and HEADER change together. read skips
 * blank and header lines, parses the rest one by one and stops at the first that fails, keeping
 * the results before it in the vector.
 */
#include "tools/levelcheck/ResultTable.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "tools/levelcheck/PlayerModel.h"

const char* const ResultTable::HEADER =
    "mode,level,model,seed,won,shots,score,stars,seconds,reached";

std::string ResultTable::line(const GameResult& r) {
    char seconds[32];
    // One decimal is kept, so 12.34 seconds come back as 12.3.
    std::snprintf(seconds, sizeof seconds, "%.1f", r.seconds);
    std::ostringstream out;
    out << modeKey(r.mode) << ',' << r.level << ',' << r.model << ',' << r.seed << ','
        << (r.won ? 1 : 0) << ',' << r.shots << ',' << r.score << ',' << r.stars << ',' << seconds
        << ',' << r.reached;
    return out.str();
}

void ResultTable::write(std::ostream& out, const std::vector<GameResult>& results) {
    out << HEADER << '\n';
    for (const GameResult& result : results) {
        out << line(result) << '\n';
    }
}

bool ResultTable::parse(const std::string& text, GameResult& r) {
    std::istringstream in(text);
    std::string field;
    std::vector<std::string> fields;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    constexpr size_t FIELDS = 10;
    PlayerModel model;
    // The count is checked first, as the tests after it already use fields 0 and 2.
    if (fields.size() != FIELDS || !modeFromKey(fields[0], r.mode) ||
        !PlayerModel::byName(fields[2], model)) {
        return false;
    }
    r.model = model.name;
    // stoi, stoul and stod throw on text that is no number or is out of range; here that means the
    // line is refused.
    try {
        size_t used = 0;
        r.level = std::stoi(fields[1]);
        r.seed = static_cast<unsigned>(std::stoul(fields[3]));
        r.won = std::stoi(fields[4]) != 0;
        r.shots = std::stoi(fields[5]);
        r.score = static_cast<unsigned>(std::stoul(fields[6]));
        r.stars = std::stoi(fields[7]);
        r.seconds = std::stod(fields[8], &used);
        r.reached = std::stoi(fields[9]);
        return used == fields[8].size();
    } catch (const std::exception&) {
        return false;
    }
}

bool ResultTable::read(std::istream& in, std::vector<GameResult>& results, std::string& error) {
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty() || text == HEADER) {
            continue;
        }
        GameResult result;
        if (!parse(text, result)) {
            error = "line " + std::to_string(number) + " is not a result: " + text;
            return false;
        }
        results.push_back(result);
    }
    return true;
}
