// levelcheck: the bot that plays the level files on the real board layers, headless, and the
// report of its games. `levelcheck --help` tells its command line, README.md the player
// models; scripts/levelcheck.sh runs the full check.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelcheck/BotPlayer.h"
#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/CheckOptions.h"
#include "tools/levelcheck/CheckWorld.h"
#include "tools/levelcheck/ReportChart.h"
#include "tools/levelcheck/ReportTable.h"
#include "tools/levelcheck/ResultTable.h"
#include "tools/levelcheck/SeasonTable.h"

namespace {
// Last level number play reaches in each mode, whatever upper limit is asked for.
constexpr int CLASSICAL_LEVELS = 400;
constexpr int PUZZLE_LEVELS = 400;

// Prints the table header, then one line per game. Each line is flushed, so the games already
// played are in the output even if a long run is stopped. Arcade plays one run per seed and
// ignores the level range.
int play(const CheckOptions& options) {
    CheckWorld world(options.assetsDir.empty() ? MC_ASSETS_DIR : options.assetsDir,
                     std::string(MC_SOURCE_DIR) + "/assets");
    if (!world.isReady()) {
        std::cerr << "levelcheck: the generated assets are missing (build the assets target)\n";
        return 1;
    }
    BotPlayer bot(world.getBackend(), options.model);
    std::cout << ResultTable::HEADER << '\n';
    // One past the last seed played: a first seed of 5 with 3 seeds plays 5, 6 and 7.
    const unsigned lastSeed = options.firstSeed + static_cast<unsigned>(options.seeds);
    if (options.mode == MODE_ARCADE) {
        for (unsigned seed = options.firstSeed; seed < lastSeed; ++seed) {
            std::cout << ResultTable::line(bot.playArcadeRun(seed)) << std::endl;
        }
        return 0;
    }
    const int modeLast = options.mode == MODE_PUZZLE ? PUZZLE_LEVELS : CLASSICAL_LEVELS;
    // Zero means up to the mode's last level, and a higher limit is cut down to it, so 450 becomes
    // 400.
    const int last = options.lastLevel == 0 ? modeLast : std::min(options.lastLevel, modeLast);
    for (int level = options.firstLevel; level <= last; ++level) {
        for (unsigned seed = options.firstSeed; seed < lastSeed; ++seed) {
            std::cout << ResultTable::line(bot.playLevel(options.mode, level, seed)) << std::endl;
        }
    }
    return 0;
}

// Passes the same result list to every read and writes the report only after the last file, so one
// bad file ends the run with nothing on standard output.
int summarise(const CheckOptions& options) {
    std::vector<GameResult> results;
    for (const std::string& path : options.inputs) {
        std::ifstream in(path);
        std::string error;
        if (!in) {
            std::cerr << "levelcheck: cannot read " << path << '\n';
            return 1;
        }
        if (!ResultTable::read(in, results, error)) {
            std::cerr << "levelcheck: " << path << ": " << error << '\n';
            return 1;
        }
    }
    ReportTable::write(std::cout, Report::gather(results));
    return 0;
}

// Prints its own error message, so report and check only have to return 1 when it fails.
bool readReport(const std::string& path, Report& report) {
    std::ifstream in(path);
    std::string error;
    if (!in) {
        std::cerr << "levelcheck: cannot read " << path << '\n';
        return false;
    }
    if (!ReportTable::read(in, report, error)) {
        std::cerr << "levelcheck: " << path << ": " << error << '\n';
        return false;
    }
    return true;
}

int report(const CheckOptions& options) {
    Report report;
    // Only the first input is used; front() needs the list to hold at least one.
    if (!readReport(options.inputs.front(), report)) {
        return 1;
    }
    // The chart comes before the table, so a chart that cannot be written ends the run with no
    // table.
    if (!options.chartPath.empty() && !ReportChart::write(report, options.chartPath)) {
        std::cerr << "levelcheck: cannot write " << options.chartPath << '\n';
        return 1;
    }
    if (options.tablePath.empty()) {
        SeasonTable::write(std::cout, report);
        return 0;
    }
    std::ofstream table(options.tablePath);
    SeasonTable::write(table, report);
    // One test after writing covers a file that did not open as well as a write error the stream
    // has noticed by then.
    if (!table) {
        std::cerr << "levelcheck: cannot write " << options.tablePath << '\n';
        return 1;
    }
    return 0;
}

// Prints every verdict, met or not, before the exit status tells whether all of them were met.
int check(const CheckOptions& options) {
    Report report;
    if (!readReport(options.inputs.front(), report)) {
        return 1;
    }
    const std::vector<Verdict> verdicts = CalibrationCheck::judge(report);
    for (const Verdict& v : verdicts) {
        std::cout << (v.met ? "met    " : "MISSED ") << v.figure << ": " << v.measured << '\n';
    }
    return CalibrationCheck::allMet(verdicts) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = CheckOptions::commandLine();
    CommandLine::Parsed parsed;
    // A value handed back by read ends the program at once and becomes its exit status.
    if (const auto done = commandLine.read(argc, argv, parsed)) return *done;
    CheckOptions options;
    std::string error;
    if (!options.parse(parsed, error)) return commandLine.reject(error);
    switch (options.command) {
        case CheckOptions::Command::Play:
            return play(options);
        case CheckOptions::Command::Summarise:
            return summarise(options);
        case CheckOptions::Command::Report:
            return report(options);
        case CheckOptions::Command::Check:
            return check(options);
    }
    // Every case above returns, so this is reached only if the command holds none of the four
    // values.
    return 2;
}
