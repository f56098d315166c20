/*
 * Names the modes and finds a mode by its name; the way back compares against modeKey itself, so
 * both directions share one spelling.
 */
#include "tools/levelcheck/GameResult.h"

std::string modeKey(GameModes mode) {
    switch (mode) {
        case MODE_PUZZLE:
            return "puzzle";
        case MODE_ARCADE:
            return "arcade";
        default:
            return "classical";
    }
}

bool modeFromKey(const std::string& key, GameModes& mode) {
    for (const GameModes known : {MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE}) {
        if (modeKey(known) == key) {
            mode = known;
            return true;
        }
    }
    // An unknown key leaves `mode` as it was.
    return false;
}
