#pragma once

#include <string>

#include "game/board/GameEnums.h"

// What the bot did with one level and seed (classical, puzzle) or one arcade run and seed.
struct GameResult {
    GameModes mode = MODE_CLASSICAL;
    // The player model that played ("expert", "casual").
    std::string model;
    // The level played; for an arcade run, the level it ended on.
    int level = 0;
    unsigned seed = 0;
    // Classical and puzzle: the level was won; arcade: the run cleared its last level.
    bool won = false;
    int shots = 0;
    unsigned score = 0;
    int stars = 0;
    // Game time, seconds.
    double seconds = 0;
    // Arcade: the levels the run cleared.
    int reached = 0;
};

// "classical", "puzzle", "arcade"; and back (false for another name).
std::string modeKey(GameModes mode);
bool modeFromKey(const std::string& key, GameModes& mode);
