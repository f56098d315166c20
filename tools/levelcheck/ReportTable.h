#pragma once

#include <iosfwd>
#include <string>

#include "tools/levelcheck/Report.h"

// The committed report as CSV: one header line, then one line per level and model
// (mode,level,model,games,wins,three_stars,stars_mean,stars_best,shots_mean) and one per
// arcade run (arcade,run,model,levels_cleared,score).
class ReportTable {
public:
    static const char* const HEADER;

    static void write(std::ostream& out, const Report& report);
    // False, with `error` saying where, at the first line that is neither a level nor a run.
    static bool read(std::istream& in, Report& report, std::string& error);

private:
    static bool parseLevel(const std::vector<std::string>& fields, LevelRow& row);
    static bool parseRun(const std::vector<std::string>& fields, RunRow& run);
};
