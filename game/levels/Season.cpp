/*
 * Maps level numbers, counted from 1, to seasons, and star totals to the seasons they open; modes
 * without seasons get 0 stars and season 1.
 */
#include "game/levels/Season.h"

namespace {

// Stars needed to open seasons 1 to 4, the same for the classical and puzzle modes.
constexpr int UNLOCK_STARS[Season::SEASON_COUNT] = {0, 150, 400, 650};

bool hasSeasons(GameModes mode) {
    return mode == MODE_CLASSICAL || mode == MODE_PUZZLE;
}

}  // namespace

// The level number just before the season: season 2 gives 200 - 100 = 100.
int Season::getBaseNumber(int season) {
    return season * LEVELS_PER_SEASON - LEVELS_PER_SEASON;
}

int Season::getSeasonId(int level) {
    return (level - 1) / LEVELS_PER_SEASON + 1;
}

int Season::getSeasonUnlockStar(GameModes mode, int season) {
    if (!hasSeasons(mode) || season < 1 || season > SEASON_COUNT) {
        return 0;
    }
    return UNLOCK_STARS[season - 1];
}

int Season::getUnlockSeason(GameModes mode, int stars) {
    if (!hasSeasons(mode)) {
        return 1;
    }
    // Searched from the top, so 420 stars fail 650 and stop at 400, season 3.
    for (int season = SEASON_COUNT; season >= 1; --season) {
        if (UNLOCK_STARS[season - 1] <= stars) {
            return season;
        }
    }
    return 1;
}
