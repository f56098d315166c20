/*
 * Steps a 64-bit state by a fixed amount and scrambles it into numbers, so the seed and the order
 * of calls fix every result.
 */
#include "tools/levelgen/LevelRandom.h"

namespace {
constexpr std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ULL;
constexpr double TWO_POW_53 = 9007199254740992.0;

std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

LevelRandom::LevelRandom(std::uint64_t seed) : state(seed) {}

std::uint64_t LevelRandom::next() {
    state += GOLDEN_GAMMA;
    return mix(state);
}

int LevelRandom::range(int low, int high) {
    // An empty or one-value range returns without a draw, leaving the state untouched.
    if (high <= low) {
        return low;
    }
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(next() % span);
}

double LevelRandom::unit() {
    // Dropping 11 bits leaves 53, which a double holds exactly, so the quotient stays below 1.
    return static_cast<double>(next() >> 11) / TWO_POW_53;
}

bool LevelRandom::chance(double probability) {
    return unit() < probability;
}

std::uint64_t LevelRandom::levelSeed(std::uint64_t base, int mode, int level) {
    // The mode fills the high half and the level the low half, so different pairs give different
    // keys.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(mode) << 32) | static_cast<std::uint32_t>(level);
    return mix(base ^ mix(key + GOLDEN_GAMMA));
}
