#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/EngineSession.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameEnums.h"

// The game's world as a benchmark needs it: the Director on a backend (headless at the design
// size unless one is given), the metrics of the design area, the sounds, settings and texts the
// game's start-up loads, the generated sheets of the game screen and a settings file in a
// temporary folder. Everything it set up is dropped again when it goes.
class BenchWorld {
public:
    BenchWorld();
    explicit BenchWorld(std::unique_ptr<reef::Backend> backend);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    reef::Backend& getBackend() { return *backend; }
    // The headless backend, or null when the world runs on another.
    reef::HeadlessBackend* getHeadless() { return headless; }

    // A board whose every one of the 640 cells holds a bubble; colours drawn from `colours`
    // kinds in a fixed pattern (1 gives one cluster spanning the whole board).
    static BubbleGrid* fullBoard(int colours);
    // A committed level file read the way the game reads it.
    static BubbleGrid* levelBoard(GameModes mode, int level);

private:
    std::unique_ptr<reef::Backend> backend;
    reef::HeadlessBackend* headless = nullptr;
    std::string dataDir;
    std::optional<reef::EngineSession> session;
};
