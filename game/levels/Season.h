#pragma once

#include "game/board/GameEnums.h"

// Conversions between global level numbers and the four seasons of 100 levels.
class Season {
public:
    static constexpr int SEASON_COUNT = 4;
    static constexpr int LEVELS_PER_SEASON = 100;

    static int getBaseNumber(int season);
    static int getSeasonId(int level);
    static int getSeasonUnlockStar(GameModes mode, int season);
    static int getUnlockSeason(GameModes mode, int stars);
};
