/*
 * Declares the launcher's command line and turns what was given into a LauncherOptions. Both
 * entries, parse for a list of arguments and read for argc and argv, go through fromParsed, which
 * feeds each option to readOption and then checks the options against each other. read also sets
 * the log level and tells its caller whether to go on. The first problem found stops the work with
 * a one-line reason.
 */
#include "app/LauncherOptions.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

// The number has to fill the whole text: "30x", "+30" and an empty text are refused, as is a value
// outside T's range. For an unsigned T a minus sign is refused too.
template <typename T>
bool readNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "FILE@N" asks for frame N; a name without a trailing "@digits" is the last frame.
bool readScreenshot(const std::string& value, LauncherOptions::Screenshot& shot,
                    std::string& error) {
    shot.path = value;
    shot.frame = LauncherOptions::LAST_FRAME;
    const size_t at = value.rfind('@');
    if (at != std::string::npos) {
        const std::string number = value.substr(at + 1);
        int frame = 0;
        if (readNumber(number, frame)) {
            // "a.png@0" is an error rather than a file name, because its ending does read as a
            // number.
            if (frame < 1) {
                error = "--screenshot: frame '" + number + "' is not a whole number from 1";
                return false;
            }
            shot.path = value.substr(0, at);
            shot.frame = frame;
        }
    }
    // Catches a value such as "@5", which has a frame but no name in front of it.
    if (shot.path.empty()) {
        error = "--screenshot needs a file name";
        return false;
    }
    return true;
}

}  // namespace

// Every option declared here needs its handling in readOption, which tells them apart by name. The
// program name and summary are parameters so that read's caller can supply its own.
CommandLine LauncherOptions::commandLine(const std::string& program, const std::string& summary) {
    return CommandLine(
        program, {"[OPTION]..."}, summary,
        {{"assets", "DIR", "read the game's pictures, fonts, sounds and levels from DIR"},
         {"data", "DIR",
          "keep the settings file in DIR (default\n$XDG_DATA_HOME/marble-cove or "
          "~/.local/share/marble-cove)"},
         {"headless", "", "no window and no sound: fixed 1/60 s frames as fast as possible"},
         {"frames", "N", "stop after frame N"},
         {"screenshot", "FILE",
          "write the last frame to FILE (PNG); FILE@N writes frame N;\nmay be given more than "
          "once"},
         {"input", "FILE", "play the touches and keys of FILE (one 'FRAME EVENT ...' a line)"},
         {"seed", "N", "seed the game's random generator with N"},
         {"verbose", "",
          "log the game's debug lines too (as MARBLE_COVE_LOG=debug in the\nenvironment does)"}});
}

bool LauncherOptions::parse(const std::vector<std::string>& args, LauncherOptions& out,
                            std::string& error) {
    CommandLine::Parsed parsed;
    return commandLine(APP_DIR_NAME, GAME_SUMMARY).parse(args, parsed, error) &&
           fromParsed(parsed, out, error);
}

bool LauncherOptions::fromParsed(const CommandLine::Parsed& parsed, LauncherOptions& out,
                                 std::string& error) {
    if (!parsed.operands.empty()) {
        error = "unexpected argument '" + parsed.operands.front() + "'";
        return false;
    }
    // Filled in a local object and moved out at the end, so out is unchanged after an error.
    LauncherOptions options;
    options.help = parsed.help;
    options.version = parsed.version;
    for (const CommandLine::Given& given : parsed.options) {
        if (!options.readOption("--" + given.name, given.value, error)) return false;
    }
    // Checked after all options are read, since --frames may follow --screenshot. With
    // "--screenshot a.png@50 --frames 30" the run would stop before frame 50, so it is refused.
    for (const Screenshot& shot : options.screenshots) {
        if (options.frames > 0 && shot.frame > options.frames) {
            error = "--screenshot " + shot.path + "@" + std::to_string(shot.frame) +
                    " is after the last frame " + std::to_string(options.frames);
            return false;
        }
    }
    out = std::move(options);
    return true;
}

bool LauncherOptions::readOption(const std::string& name, const std::string& value,
                                 std::string& error) {
    // The flags are handled first because they carry no value and would fail the empty check
    // below.
    if (name == "--headless" || name == "--verbose") {
        (name == "--headless" ? headless : verbose) = true;
        return true;
    }
    if (value.empty()) {
        error = name + " needs a value";
        return false;
    }
    if (name == "--assets") {
        // A repeated option replaces the earlier value; only screenshots add up.
        assetsDir = value;
    } else if (name == "--data") {
        dataDir = value;
    } else if (name == "--input") {
        inputFile = value;
    } else if (name == "--frames") {
        if (!readNumber(value, frames) || frames < 1) {
            error = "--frames: '" + value + "' is not a whole number from 1";
            return false;
        }
    } else if (name == "--seed") {
        // Read as unsigned 32-bit, so "-1" and "4294967296" are refused while 0 is a valid seed.
        uint32_t number = 0;
        if (!readNumber(value, number)) {
            error = "--seed: '" + value + "' is not a whole number from 0 to " +
                    std::to_string(std::numeric_limits<uint32_t>::max());
            return false;
        }
        seed = number;
    } else {
        // What remains is --screenshot. A new option with a value needs its own branch above, or
        // its value would be read here as a file name.
        Screenshot shot;
        if (!readScreenshot(value, shot, error)) return false;
        screenshots.push_back(shot);
    }
    return true;
}

// Gives nullopt when the game should start, otherwise the status to exit with: either the command
// line was dealt with in line.read, or the options were rejected here.
std::optional<int> LauncherOptions::read(int argc, char** argv, const std::string& program,
                                         const std::string& summary, LauncherOptions& out) {
    const CommandLine line = commandLine(program, summary);
    CommandLine::Parsed parsed;
    if (const std::optional<int> done = line.read(argc, argv, parsed)) return done;
    std::string error;
    if (!fromParsed(parsed, out, error)) return line.reject(error);
    std::string unknownLevel;
    // The level is set before the warning below is logged, so that message already follows the
    // chosen level.
    reef::setLogLevel(out.logLevel(std::getenv(LOG_LEVEL_VARIABLE), unknownLevel));
    if (!unknownLevel.empty()) {
        reef::logWarning("%s=%s is not a log level (debug, info or warning); showing info",
                         LOG_LEVEL_VARIABLE, unknownLevel.c_str());
    }
    return std::nullopt;
}

std::string LauncherOptions::usage() {
    return commandLine(APP_DIR_NAME, GAME_SUMMARY).usage();
}

reef::LogLevel LauncherOptions::logLevel(const char* environmentLevel,
                                         std::string& unknownLevel) const {
    // --verbose wins over the environment, whose value is then not looked at, so a bad name there
    // brings no warning.
    if (verbose) return reef::LogLevel::DEBUG;
    reef::LogLevel level = reef::LogLevel::INFO;
    // An unset and an empty variable both mean the default level; only a non-empty name that is
    // not recognised is handed back for the warning.
    if (environmentLevel != nullptr && environmentLevel[0] != '\0' &&
        !reef::logLevelFromName(environmentLevel, level)) {
        unknownLevel = environmentLevel;
    }
    return level;
}
