/*
 * Brings a run up in stages and takes it down in reverse. start checks the options, claims the
 * data folder, sets the asset paths, begins decoding pictures, opens a backend, wraps it in the
 * scripted one and builds the engine session on top. run drives the frames and collects
 * screenshots that could not be delivered; finish releases the layers and turns those failures
 * into the exit status. A stage that fails returns its status at once, with the reason in error.
 */
#include "app/Launcher.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/backend/common/DecodedPictures.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// An empty path, a missing one and one that cannot be examined all count as no folder; the
// error_code overload keeps the last from throwing.
bool isFolder(const std::string& path) {
    std::error_code ignored;
    return !path.empty() && fs::is_directory(path, ignored);
}

}  // namespace

Launcher::Launcher(LauncherOptions options) : options(std::move(options)) {}

// Covers a caller that leaves without calling finish; after finish the backend is null and nothing
// is left to do.
Launcher::~Launcher() {
    if (backend) finish();
}

int Launcher::start(std::string& error) {
    InputScript script;
    // Read before anything on disk changes, so a bad script leaves no new data folder behind.
    if (!options.inputFile.empty() && !InputScript::load(options.inputFile, script, error)) {
        return EXIT_USAGE;
    }
    if (!options.assetsDir.empty() && !isFolder(options.assetsDir)) {
        error = "--assets: " + options.assetsDir + " is not a folder";
        return EXIT_USAGE;
    }
    if (const int status = prepareDataDir(error); status != EXIT_OK) return status;
    // The search paths come before prefetchFirstScreen, which looks its pictures up through them.
    reef::FileUtils::getInstance().setSearchPaths(assetSearchPaths(
        options.assetsDir, installedAssetsDir(), {MC_BUILD_ASSETS_DIR, MC_SOURCE_ASSETS_DIR}));
    prefetchFirstScreen();
    if (const int status = openBackend(error); status != EXIT_OK) return status;
    scripted = std::make_unique<ScriptedBackend>(*backend, std::move(script), options.frames,
                                                 options.screenshots);
    // The session is built on the scripted backend, not the real one, so the engine works through
    // the script.
    engine.emplace(*scripted);
    return EXIT_OK;
}

int Launcher::prepareDataDir(std::string& error) {
    std::string dir = options.dataDir;
    if (dir.empty())
        dir = reef::FileUtils::defaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (dir.empty()) {
        error = "no folder for the settings: set HOME to an absolute path or use --data DIR";
        return EXIT_USAGE;
    }
    std::error_code failed;
    // A folder that already exists is not an error here.
    fs::create_directories(dir, failed);
    if (failed || !isFolder(dir)) {
        error = "--data: cannot make the folder " + dir +
                (failed ? ": " + failed.message() : std::string(": not a folder"));
        return EXIT_USAGE;
    }
    // The lock comes before the settings path is set, so a second copy stops before it is pointed
    // at the shared file.
    if (!dataLock.acquire(dir, error)) return EXIT_FAILED;
    reef::UserDefault::setFilePath((fs::path(dir) / SETTINGS_FILE).string());
    reef::FileUtils::getInstance().setWritablePath(dir);
    return EXIT_OK;
}

// The first screen's pictures (and the window's icon) are decoded in the background while the
// window opens (a display connection, the window and its renderer): most of start-up either way.
void Launcher::prefetchFirstScreen() const {
    if (!firstScreen) return;
    std::vector<std::string> pictures = firstScreen();
    if (!options.headless) {
        // The icon is asked for first, as soon as the window is open.
        pictures.insert(pictures.begin(), ICON_FILE);
        reef::DecodedPictures::turnTranslucentTo(reef::SdlBackend::USUAL_TRANSLUCENT_FORMAT);
    }
    std::vector<std::string> fullPaths;
    for (const std::string& picture : pictures) {
        std::string fullPath = reef::FileUtils::getInstance().fullPathForFilename(picture);
        // A picture found in no search path is left out of the prefetch.
        if (!fullPath.empty()) fullPaths.push_back(std::move(fullPath));
    }
    reef::DecodedPictures::prefetch(fullPaths);
}

int Launcher::openBackend(std::string& error) {
    if (options.headless) {
        // A scripted run may visit every screen: its pictures should go when their screen goes.
        reef::DecodedPictures::keepForTheProcess(false);
        backend = std::make_unique<reef::HeadlessBackend>();
        return EXIT_OK;
    }
    auto window = std::make_unique<reef::SdlBackend>();
    // Uses the writable path, so prepareDataDir must have run. The file is named before open so
    // that it is known when the window is created.
    window->setPlacementFile((fs::path(reef::FileUtils::getInstance().getWritablePath()) /
                              reef::WindowPlacement::FILE_NAME)
                                 .string());
    if (!window->open(error)) {
        error += " (--headless runs without a display)";
        return EXIT_FAILED;
    }
    window->setWindowIcon(reef::FileUtils::getInstance().fullPathForFilename(ICON_FILE));
    // Handed over only after a successful open; on failure backend stays null and finish has
    // nothing to release.
    backend = std::move(window);
    return EXIT_OK;
}

void Launcher::run() {
    if (!scripted) return;
    if (options.headless) {
        runHeadless();
    } else {
        reef::Director::getInstance().mainLoop();
    }
    // Owed screenshots are of the frame the player saw last, before shutdown changes anything.
    std::vector<std::string> missed = scripted->finish();
    failures.insert(failures.end(), missed.begin(), missed.end());
}

void Launcher::runHeadless() {
    reef::Director& director = reef::Director::getInstance();
    while (!director.isEnded()) {
        director.stepFrame();
        // The step itself may end the game, and then that frame is not drawn. The frame limit is
        // tested after drawing, so the last frame asked for is drawn too.
        if (director.isEnded()) break;
        director.drawFrame();
        if (scripted->reachedLastFrame()) break;
    }
}

int Launcher::finish() {
    // A second call releases nothing and gives the same answer.
    if (!backend) return failures.empty() ? EXIT_OK : EXIT_FAILED;
    // Each layer refers to the one below it, so the order is engine, scripted backend, real
    // backend.
    engine.reset();
    scripted.reset();
    backend.reset();
    return failures.empty() ? EXIT_OK : EXIT_FAILED;
}

std::vector<std::string> Launcher::assetSearchPaths(const std::string& assetsOption,
                                                    const std::string& installedDir,
                                                    const std::vector<std::string>& buildDirs) {
    std::vector<std::string> paths;
    auto add = [&paths](const std::string& dir) {
        if (!isFolder(dir)) return;
        for (const std::string& known : paths) {
            std::error_code ignored;
            // Compares the folders themselves, not their spelling, so a symlink to a listed folder
            // is not added twice.
            if (fs::equivalent(known, dir, ignored)) return;
        }
        paths.push_back(dir);
    };
    add(assetsOption);
    // Tested apart from add, which may skip the folder as a duplicate of --assets; the build
    // folders are left out in that case too.
    if (isFolder(installedDir)) {
        add(installedDir);
        return paths;
    }
    for (const std::string& dir : buildDirs) add(dir);
    return paths;
}

std::string Launcher::installedAssetsDir() {
    std::error_code failed;
    // On Linux this link names the running program, whatever the working directory. When it cannot
    // be read the empty answer is no folder, so the build's folders are used.
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return "";
    return (program.parent_path() / MC_INSTALLED_ASSETS_FROM_BINDIR).lexically_normal().string();
}
