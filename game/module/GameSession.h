#pragma once

#include <string>

#include "engine/core/EngineSession.h"

namespace reef {
class Backend;
}

// One run of the whole game over a borrowed backend, as one process would have it: the
// engine's services come up at once and the game's start-up runs on start(); on the way down
// the game's shutdown runs, every game service that lives for the process is forgotten, and
// then the engine's services go, so the next session reads everything from the files again.
// The level bot, the benchmarks and the tests start many sessions in one process.
class GameSession {
public:
    GameSession(reef::Backend& backend, const std::string& settingsFile);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The game's start-up: the main menu becomes the first scene.
    void start();

private:
    reef::EngineSession engine;
};
