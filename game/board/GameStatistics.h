#pragma once

#include <cstdint>

// The four score formulas of the game; every mode's statistics class gives the same values.
class GameStatistics {
public:
    static constexpr int JUMP_SCORE = 100;
    static constexpr int JUMP_FLAT_COUNT = 4;
    static constexpr int JUMP_OFFSET = 200;
    static constexpr int FALL_SCORE = 50;
    static constexpr int COMB_BASE = 100;
    static constexpr int COMB_MAX_COUNT = 5;
    static constexpr uint32_t COMB_MAX_SCORE = 1600;
    static constexpr double TWO_STAR_FACTOR = 1.6;
    static constexpr double ONE_STAR_FACTOR = 1.3;

    // Score of the i-th bubble (from 1) removed by a resolution.
    static int countJumpScore(int i);
    // Score of the j-th falling bubble (from 1) of a resolution.
    static int countFallScore(int j);
    // Combo bonus for the combo count c (c >= 1).
    static uint32_t countCombScore(int c);
    // The final score of a won level from its stars and its raw score.
    static uint32_t countTotalScore(int stars, uint32_t score);
};
