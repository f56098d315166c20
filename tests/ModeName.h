#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/board/GameEnums.h"

// Test names for the modes: Classical, Puzzle, Arcade.
inline std::string modeName(GameModes mode) {
    switch (mode) {
        case MODE_PUZZLE:
            return "Puzzle";
        case MODE_ARCADE:
            return "Arcade";
        default:
            return "Classical";
    }
}

// Names the cases of a suite run once per mode.
struct ModeName {
    std::string operator()(const ::testing::TestParamInfo<GameModes>& info) const {
        return modeName(info.param);
    }
};
