/*
 * Sets up the game's shared state for a benchmark, tears it down again, and builds the boards to
 * measure. Construction goes from the backend to the engine session on it, then the layout, search
 * paths and game assets that need them. Destruction runs the other way, so a new set-up step needs
 * its place in both.
 */
#include "bench/base/BenchWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "game/board/Bubble.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/levels/Level.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"
#include "game/present/SpriteFactory.h"
#include "game/present/TextFactory.h"

BenchWorld::BenchWorld() : BenchWorld(std::make_unique<reef::HeadlessBackend>()) {}

BenchWorld::BenchWorld(std::unique_ptr<reef::Backend> given) : backend(std::move(given)) {
    headless = dynamic_cast<reef::HeadlessBackend*>(backend.get());
    // A fixed seed gives every run the same random draws.
    GameUtils::seed(1);
    // The process id keeps benchmarks running side by side out of each other's settings.
    dataDir = (std::filesystem::temp_directory_path() / ("mc_bench_" + std::to_string(::getpid())))
                  .string();
    std::filesystem::create_directories(dataDir);
    session.emplace(*backend, dataDir + "/settings.xml");
    Layout::init(reef::Director::DESIGN_WIDTH, reef::Director::DESIGN_HEIGHT);
    reef::FileUtils::getInstance().setSearchPaths(
        {MC_ASSETS_DIR, std::string(MC_SOURCE_DIR) + "/assets"});
    AssetsHelper::init();
    // What the game's start-up reads before any screen, so no benchmark pays for it in a frame.
    AudioManager::init();
    GameConfig::isFirstInstall();
    TextFactory::sharedInstance();
    AssetsHelper::loadGameScene();
}

BenchWorld::~BenchWorld() {
    // The game's own singletons go while the session still stands; the session was built on
    // *backend, so it must go before the backend does.
    ArcadeSessionManager::purgeArcadeSessionManager();
    TextFactory::purge();
    session.reset();
    backend.reset();
    std::filesystem::remove_all(dataDir);
}

BubbleGrid* BenchWorld::fullBoard(int colours) {
    BubbleGrid* board = BubbleGrid::create();
    board->setDownCount(Level::DEFAULT_DOWN_COUNT);
    for (int row = 0; row < Layout::ROW_NUM; ++row) {
        const int columns =
            Bubble::isLongRow(row, GRID_LONG_TOP) ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM;
        // With colours = 4, row 0 runs 0, 0, 1, 1, 2, 2, 3, 3 and row 1 starts 1, 1, 2, 2. colours
        // is a divisor and must not be zero.
        for (int column = 0; column < columns; ++column) {
            // Stripes two cells wide, shifted every row, so clusters are long and winding.
            const int kind = ((column / 2) + row) % colours;
            const reef::Vec2 at = Bubble::gridCenter(column, row, GRID_LONG_TOP);
            Bubble* bubble =
                SpriteFactory::product(static_cast<BubbleTypes>(COLOR_A + kind), at.x, at.y);
            bubble->setCell(column, row);
            board->add(bubble);
        }
    }
    board->refreshBubbleColors();
    return board;
}

BubbleGrid* BenchWorld::levelBoard(GameModes mode, int level) {
    Level reader;
    return reader.loadLevel(mode, level);
}
