#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DataFolderLock.h"
#include "app/LauncherOptions.h"
#include "app/ScriptedBackend.h"
#include "engine/backend/common/ScreenshotBackend.h"
#include "engine/core/EngineSession.h"

// Sets up one run of the game from the launcher's options: the settings file's folder (held for
// this run alone), the asset search paths, the backend (a window with the game's icon, where the
// player left it, or headless) and the scripted input, then drives the frames. main() puts the
// game's start-up and shutdown around run().
class Launcher {
public:
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;
    static constexpr const char* SETTINGS_FILE = "settings.xml";
    static constexpr const char* ICON_FILE = "images/icon.png";

    explicit Launcher(LauncherOptions options);
    ~Launcher();

    // Prepares everything the game needs before its start-up; EXIT_OK, or the exit status with
    // a one-line reason in error.
    int start(std::string& error);
    // Names the pictures of the first screen (through the asset search paths, which are set by
    // then), so that start() decodes them in the background while the backend opens.
    void decodeAhead(std::function<std::vector<std::string>()> firstScreenPictures) {
        firstScreen = std::move(firstScreenPictures);
    }
    // The frames: fixed steps as fast as possible when headless, the real-time loop in a
    // window; until the game ends, the window closes or --frames is reached.
    void run();
    // Takes the last screenshots, lets the backend go and answers the exit status; the reasons
    // of any failure are in problems().
    int finish();
    const std::vector<std::string>& problems() const { return failures; }

    // The folders searched for assets: --assets first, then the installed copy beside the
    // program (<prefix>/share/marble-cove/assets) or, when there is none, the build's generated
    // assets and the source tree's levels. Only folders that exist.
    static std::vector<std::string> assetSearchPaths(const std::string& assetsOption,
                                                     const std::string& installedDir,
                                                     const std::vector<std::string>& buildDirs);
    static std::string installedAssetsDir();

private:
    int prepareDataDir(std::string& error);
    int openBackend(std::string& error);
    void prefetchFirstScreen() const;
    void runHeadless();

    LauncherOptions options;
    DataFolderLock dataLock;
    std::function<std::vector<std::string>()> firstScreen;
    std::unique_ptr<reef::ScreenshotBackend> backend;
    std::unique_ptr<ScriptedBackend> scripted;
    // Declared after the backends it drives, so it lets go of them before they go.
    std::optional<reef::EngineSession> engine;
    std::vector<std::string> failures;
};
