#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

    std::string assetsDir;  // empty: the installed or built assets
    std::string dataDir;    // empty: defaultDataDir()
    bool headless = false;
    int frames = 0;  // 0: run until the game ends
    std::vector<Screenshot> screenshots;
    std::string inputFile;
    std::optional<uint32_t> seed;
    bool help = false;

    // Reads the arguments after the program name; on a bad one returns false with a one-line
    // reason in error.
    static bool parse(const std::vector<std::string>& args, LauncherOptions& out,
                      std::string& error);
    static std::string usage();
    // Where the settings file lives when --data is not given: $XDG_DATA_HOME/marble-cove when
    // that is an absolute path, else $HOME/.local/share/marble-cove; empty when neither is known.
    static std::string defaultDataDir(const char* xdgDataHome, const char* home);

private:
    bool readOption(const std::string& name, const std::string& value, std::string& error);
};
