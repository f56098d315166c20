#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/CommandLine.h"
#include "engine/core/Log.h"

// The command line of the marble-cove launcher. These are the launcher's options, not the
// game's: they pick the backend, the folders and the scripted run of a test or a screenshot.
class LauncherOptions {
public:
    // A picture of one frame: frame 0 means the last frame of the run.
    struct Screenshot {
        std::string path;
        int frame = LAST_FRAME;
    };

    static constexpr int LAST_FRAME = 0;
    static constexpr const char* APP_DIR_NAME = "marble-cove";
    static constexpr const char* LOG_LEVEL_VARIABLE = "MARBLE_COVE_LOG";
    static constexpr const char* GAME_SUMMARY = "Plays Marble Cove, a bubble shooter, in a window.";

    std::string assetsDir;  // empty: the installed or built assets
    std::string dataDir;    // empty: reef::FileUtils::defaultDataDir()
    bool headless = false;
    int frames = 0;  // 0: run until the game ends
    std::vector<Screenshot> screenshots;
    std::string inputFile;
    std::optional<uint32_t> seed;
    bool verbose = false;
    bool help = false;
    bool version = false;

    // The launcher's command line for a program built on it (marble-cove, reef-demo).
    static CommandLine commandLine(const std::string& program, const std::string& summary);
    // Reads the arguments after the program name; on a bad one returns false with a one-line
    // reason in error.
    static bool parse(const std::vector<std::string>& args, LauncherOptions& out,
                      std::string& error);
    // For main(): reads argv, answers --help and --version, turns a bad line away with status 2
    // and sets the log level. The status to leave with, or nothing when the program should run.
    static std::optional<int> read(int argc, char** argv, const std::string& program,
                                   const std::string& summary, LauncherOptions& out);
    // marble-cove's --help.
    static std::string usage();
    // The lowest level of the log lines shown: --verbose, else the level named by the
    // environment's MARBLE_COVE_LOG ("debug", "info", "warning"), else info. A name it does not
    // know is kept in unknownLevel so the caller can say so.
    reef::LogLevel logLevel(const char* environmentLevel, std::string& unknownLevel) const;

private:
    static bool fromParsed(const CommandLine::Parsed& parsed, LauncherOptions& out,
                           std::string& error);
    bool readOption(const std::string& name, const std::string& value, std::string& error);
};
