/*
 * Writes a report as CSV and reads it back strictly. The reader tells the two kinds of line apart
 * by their number of fields, nine for a level and five for an arcade run, and hands each to
 * parseLevel or parseRun, which check the mode key, the model name and the numbers. A number
 * conversion may throw; read alone catches that and treats it as a line that does not fit.
 */
#include "tools/levelcheck/ReportTable.h"

#include <cstdio>
#include <exception>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "tools/levelcheck/PlayerModel.h"

// write puts this out and read compares lines with it, so a changed column must be changed here,
// in write and in parseLevel alike.
const char* const ReportTable::HEADER =
    "mode,level,model,games,wins,three_stars,stars_mean,stars_best,shots_mean";

namespace {
constexpr size_t LEVEL_FIELDS = 9;
constexpr size_t RUN_FIELDS = 5;

// Means are rounded on writing, so 2.333 comes back as 2.33; the win rate is worked out again from
// whole counts and loses nothing.
std::string twoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    std::string field;
    // An empty field between commas is kept, but a comma at the very end adds none: "a,b," gives
    // two fields.
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// Whole numbers and decimals with nothing left over.
bool wholeNumber(const std::string& text, int& value) {
    // stoi stops at the first character that does not fit: "12x" uses 2 of 3 characters and is
    // refused. Text without a leading number throws instead.
    size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value >= 0;
}
bool decimal(const std::string& text, double& value) {
    size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && value >= 0;
}
}  // namespace

void ReportTable::write(std::ostream& out, const Report& report) {
    out << HEADER << '\n';
    for (const LevelRow& r : report.levels) {
        out << modeKey(r.mode) << ',' << r.level << ',' << r.model << ',' << r.games << ','
            << r.wins << ',' << r.threeStars << ',' << twoDecimals(r.starsMean) << ','
            << r.starsBest << ',' << twoDecimals(r.shotsMean) << '\n';
    }
    for (const RunRow& r : report.runs) {
        out << modeKey(MODE_ARCADE) << ',' << r.run << ',' << r.model << ',' << r.levelsCleared
            << ',' << r.score << '\n';
    }
}

bool ReportTable::parseLevel(const std::vector<std::string>& f, LevelRow& r) {
    PlayerModel model;
    if (!modeFromKey(f[0], r.mode) || r.mode == MODE_ARCADE || !PlayerModel::byName(f[2], model)) {
        return false;
    }
    r.model = model.name;
    return wholeNumber(f[1], r.level) && wholeNumber(f[3], r.games) && wholeNumber(f[4], r.wins) &&
           wholeNumber(f[5], r.threeStars) && decimal(f[6], r.starsMean) &&
           wholeNumber(f[7], r.starsBest) && decimal(f[8], r.shotsMean) && r.level >= 1 &&
           r.wins <= r.games && r.threeStars <= r.wins;
}

bool ReportTable::parseRun(const std::vector<std::string>& f, RunRow& r) {
    PlayerModel model;
    if (f[0] != modeKey(MODE_ARCADE) || !PlayerModel::byName(f[2], model)) {
        return false;
    }
    r.model = model.name;
    size_t used = 0;
    r.score = static_cast<unsigned>(std::stoul(f[4], &used));
    // stoul accepts a minus sign and wraps the value round, so the sign is refused by hand.
    return used == f[4].size() && f[4][0] != '-' && wholeNumber(f[1], r.run) &&
           wholeNumber(f[3], r.levelsCleared);
}

bool ReportTable::read(std::istream& in, Report& report, std::string& error) {
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Skipped lines count too, so the number in the error matches the line in the file.
        ++number;
        if (text.empty() || text == HEADER) {
            continue;
        }
        const std::vector<std::string> fields = splitFields(text);
        bool parsed = false;
        try {
            if (fields.size() == LEVEL_FIELDS) {
                LevelRow row;
                parsed = parseLevel(fields, row);
                report.levels.push_back(row);
            } else if (fields.size() == RUN_FIELDS) {
                RunRow run;
                parsed = parseRun(fields, run);
                report.runs.push_back(run);
            }
        } catch (const std::exception&) {
            parsed = false;
        }
        if (!parsed) {
            error = "line " + std::to_string(number) + " is neither a level nor a run: " + text;
            return false;
        }
    }
    return true;
}
