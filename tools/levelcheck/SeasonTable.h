#pragma once

#include <iosfwd>

#include "tools/levelcheck/Report.h"

// The report's figures as Markdown: the calibration check's verdicts, then per mode, season
// and player model the win rates, stars and shots, then the arcade runs of each model.
class SeasonTable {
public:
    static void write(std::ostream& out, const Report& report);

private:
    static void writeMode(std::ostream& out, const Report& report, GameModes mode);
    static void writeArcade(std::ostream& out, const Report& report);
};
