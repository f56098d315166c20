/*
 * Computes scores from counts alone and keeps no state, so the callers do the counting and adding
 * up.
 */
#include "game/board/GameStatistics.h"

#include <cmath>

// Bubbles 1 to 3 give 100 each; from the fourth on the value climbs by 100: 200 for i = 4, 300 for
// i = 5.
int GameStatistics::countJumpScore(int i) {
    if (i < JUMP_FLAT_COUNT) {
        return JUMP_SCORE;
    }
    return JUMP_SCORE * i - JUMP_OFFSET;
}

int GameStatistics::countFallScore(int j) {
    return FALL_SCORE * j;
}

// Doubles with each step, 100, 200, 400, 800, and reaches 1600 at c = 5, which is exactly the cap,
// so the curve has no jump there.
uint32_t GameStatistics::countCombScore(int c) {
    if (c > COMB_MAX_COUNT) {
        return COMB_MAX_SCORE;
    }
    return static_cast<uint32_t>(std::pow(2.0, c - 1) * COMB_BASE);
}

uint32_t GameStatistics::countTotalScore(int stars, uint32_t score) {
    switch (stars) {
        case 3:
            return score * 2;
        case 2:
            // The cast drops the fraction: 101 points with two stars give 161, not 161.6.
            return static_cast<uint32_t>(score * TWO_STAR_FACTOR);
        case 1:
            return static_cast<uint32_t>(score * ONE_STAR_FACTOR);
        default:
            return score;
    }
}
