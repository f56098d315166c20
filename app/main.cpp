// marble-cove: the desktop launcher of the game.
#include <cstdio>
#include <string>

#include "app/Launcher.h"
#include "app/LauncherOptions.h"
#include "engine/core/Director.h"
#include "game/board/GameUtils.h"
#include "game/module/GameModule.h"
#include "game/present/AssetsHelper.h"

namespace {

int fail(int status, const std::string& reason) {
    std::fprintf(stderr, "marble-cove: %s\n", reason.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    LauncherOptions options;
    if (const auto done = LauncherOptions::read(argc, argv, LauncherOptions::APP_DIR_NAME,
                                                LauncherOptions::GAME_SUMMARY, options)) {
        return *done;
    }
    Launcher launcher(options);
    launcher.decodeAhead([] {
        AssetsHelper::init();
        return AssetsHelper::menuScenePictures();
    });
    std::string error;
    if (const int status = launcher.start(error); status != Launcher::EXIT_OK) {
        return fail(status, error);
    }
    GameModule::initLoad();
    // A seeded run replays the same game: the board's draws start from the seed.
    if (options.seed) GameUtils::seed(*options.seed);
    launcher.run();
    // Closing the window, the script's quit and the end of --frames all leave through the
    // game's own shutdown, so nothing it keeps is lost: the screen showing leaves first, as it
    // would for the next screen (a game stores its statistics then), while the records and the
    // saved run are still there to take what it writes.
    reef::Director::getInstance().reset();
    GameModule::end();
    const int status = launcher.finish();
    for (const std::string& problem : launcher.problems()) fail(status, problem);
    return status;
}
