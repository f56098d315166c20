// marble-cove in a browser: the game over the SDL backend, inside the browser's frame loop.
// The page (page.js) has mounted the settings folder from IndexedDB before main() runs and
// writes it back after every save; the assets come preloaded under /assets.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/web/BrowserLoop.h"
#include "engine/backend/web/SoundLog.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "game/board/GameModule.h"
#include "game/board/GameUtils.h"

namespace {

constexpr const char* ASSETS_DIR = "/assets";
constexpr const char* SETTINGS_DIR = "/settings";
constexpr const char* SETTINGS_FILE = "/settings/settings.xml";

// Live as long as the page: main() returns to the browser long before the game ends.
std::unique_ptr<reef::SdlBackend>& window() {
    static std::unique_ptr<reef::SdlBackend> backend;
    return backend;
}
std::unique_ptr<reef::SoundLog>& backend() {
    static std::unique_ptr<reef::SoundLog> sounds;
    return sounds;
}

// The page passes "--seed N" when its address asks for a seed ("?seed=7"), so a test replays
// the same game as the desktop's --seed does.
void seedFromArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") != 0) continue;
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(argv[i + 1], &end, 10);
        if (end != argv[i + 1] && *end == '\0') GameUtils::seed(seed);
    }
}

// The same shutdown as the desktop's after its frames: the screen showing leaves first, then
// the game's own shutdown, then the sounds and textures go back while the window still exists.
void shutDown() {
    reef::Director& director = reef::Director::getInstance();
    director.reset();
    GameModule::end();
    reef::AudioEngine::getInstance().end();
    director.reset();
    director.setBackend(nullptr);
    backend().reset();
    window().reset();
}

}  // namespace

int main(int argc, char** argv) {
    reef::UserDefault::setFilePath(SETTINGS_FILE);
    reef::FileUtils::getInstance().setWritablePath(SETTINGS_DIR);
    reef::FileUtils::getInstance().setSearchPaths({ASSETS_DIR});
    window() = std::make_unique<reef::SdlBackend>();
    std::string error;
    if (!window()->open(error)) {
        std::fprintf(stderr, "marble-cove: %s\n", error.c_str());
        return 1;
    }
    backend() = std::make_unique<reef::SoundLog>(*window());
    reef::Director::getInstance().setBackend(backend().get());
    GameModule::initLoad();
    seedFromArguments(argc, argv);
    reef::BrowserLoop::run(shutDown);
    return 0;
}
