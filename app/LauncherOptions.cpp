#include "app/LauncherOptions.h"

#include <charconv>
#include <limits>

namespace {

// Options that take a value, in the order usage() lists them.
const std::vector<std::string> VALUE_OPTIONS = {"--assets",     "--data",  "--frames",
                                                "--screenshot", "--input", "--seed"};

bool isValueOption(const std::string& name) {
    for (const std::string& option : VALUE_OPTIONS) {
        if (option == name) return true;
    }
    return false;
}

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
            if (frame < 1) {
                error = "--screenshot: frame '" + number + "' is not a whole number from 1";
                return false;
            }
            shot.path = value.substr(0, at);
            shot.frame = frame;
        }
    }
    if (shot.path.empty()) {
        error = "--screenshot needs a file name";
        return false;
    }
    return true;
}

}  // namespace

bool LauncherOptions::parse(const std::vector<std::string>& args, LauncherOptions& out,
                            std::string& error) {
    LauncherOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        const size_t equals = name.find('=');
        const bool inlineValue = name.rfind("--", 0) == 0 && equals != std::string::npos;
        if (inlineValue) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--headless" || name == "--help" || name == "-h") {
            if (inlineValue) {
                error = name + " takes no value";
                return false;
            }
            options.headless = options.headless || name == "--headless";
            options.help = options.help || name != "--headless";
            continue;
        }
        if (!isValueOption(name)) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (!options.readOption(name, value, error)) return false;
    }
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
    if (value.empty()) {
        error = name + " needs a value";
        return false;
    }
    if (name == "--assets") {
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
        uint32_t number = 0;
        if (!readNumber(value, number)) {
            error = "--seed: '" + value + "' is not a whole number from 0 to " +
                    std::to_string(std::numeric_limits<uint32_t>::max());
            return false;
        }
        seed = number;
    } else {
        Screenshot shot;
        if (!readScreenshot(value, shot, error)) return false;
        screenshots.push_back(shot);
    }
    return true;
}

std::string LauncherOptions::usage() {
    return "Usage: marble-cove [options]\n"
           "Plays Marble Cove, a bubble shooter, in a window.\n"
           "\n"
           "  --assets DIR        read the game's pictures, fonts, sounds and levels from DIR\n"
           "  --data DIR          keep the settings file in DIR (default\n"
           "                      $XDG_DATA_HOME/marble-cove or ~/.local/share/marble-cove)\n"
           "  --headless          no window and no sound: fixed 1/60 s frames as fast as possible\n"
           "  --frames N          stop after frame N\n"
           "  --screenshot FILE   write the last frame to FILE (PNG); FILE@N writes frame N;\n"
           "                      may be given more than once\n"
           "  --input FILE        play the touches and keys of FILE (one 'FRAME EVENT ...' a "
           "line)\n"
           "  --seed N            seed the game's random generator with N\n"
           "  --help              show this text\n";
}

std::string LauncherOptions::defaultDataDir(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::string(xdgDataHome) + "/" + APP_DIR_NAME;
    }
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/" + APP_DIR_NAME;
    }
    return "";
}
