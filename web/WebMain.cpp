// marble-cove in a browser: the game over the SDL backend, inside the browser's frame loop.
// The page (page.js) has mounted the settings folder before main() runs, reads it from
// IndexedDB meanwhile and writes it back after every save; the assets come preloaded under
// /assets, the sheets beside them (sheets.js).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/web/BrowserLoop.h"
#include "engine/backend/web/PageBackend.h"
#include "engine/backend/web/SoundLog.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/board/GameUtils.h"
#include "game/module/GameSession.h"

namespace {

constexpr const char* ASSETS_DIR = "/assets";
constexpr const char* SETTINGS_DIR = "/settings";
constexpr const char* SETTINGS_FILE = "/settings/settings.xml";

// The game's run lives as long as the page, not as long as main(), which hands the frames to
// the browser long before the game ends. It goes down in the reverse order it came up.
struct PageRun {
    reef::PageBackend window;
    std::unique_ptr<reef::SoundLog> sounds;
    std::unique_ptr<GameSession> game;
};

// Whether the page has read the settings folder from IndexedDB (or found it cannot).
EM_JS(int, settingsRead, (), { return Module.settingsRead() ? 1 : 0; });

std::unique_ptr<PageRun>& pageRun() {
    static std::unique_ptr<PageRun> run;
    return run;
}

// The page passes "--seed N" when its address asks for a seed ("?seed=7"), so a test replays
// the same game as the desktop's --seed does.
std::optional<unsigned long long> seedFromArguments(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") != 0) continue;
        char* end = nullptr;
        const unsigned long long seed = std::strtoull(argv[i + 1], &end, 10);
        if (end != argv[i + 1] && *end == '\0') return seed;
    }
    return std::nullopt;
}

void startGame(std::optional<unsigned long long> seed) {
    PageRun& run = *pageRun();
    run.sounds = std::make_unique<reef::SoundLog>(run.window);
    run.game = std::make_unique<GameSession>(*run.sounds, SETTINGS_FILE);
    run.game->start();
    if (seed) GameUtils::seed(*seed);
}

void endRun() {
    PageRun& run = *pageRun();
    run.game.reset();
    run.sounds.reset();
    pageRun().reset();
}

}  // namespace

int main(int argc, char** argv) {
    // The browser's console is where the page's tests and its developer follow the game: every
    // line as the game writes it, debug lines too.
    reef::setLogSink([](const std::string& line) { std::puts(line.c_str()); });
    reef::FileUtils::getInstance().setWritablePath(SETTINGS_DIR);
    reef::FileUtils::getInstance().setSearchPaths({ASSETS_DIR});
    pageRun() = std::make_unique<PageRun>();
    PageRun& run = *pageRun();
    std::string error;
    if (!run.window.open(error)) {
        std::fprintf(stderr, "marble-cove: %s\n", error.c_str());
        return 1;
    }
    // The window opens while the settings and the page's decoded pictures may still be on their
    // way; the game, which reads the one and whose menu needs the other at once, starts when
    // both are there.
    reef::BrowserLoop::run([&run] { return settingsRead() != 0 && run.window.picturesArrived(); },
                           [seed = seedFromArguments(argc, argv)] { startGame(seed); }, endRun);
    return 0;
}
