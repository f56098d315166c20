/*
 * Steps a 64-bit counter by a fixed odd amount and mixes each value into a draw; the other draws
 * are built on next(), so each one taken moves the shared sequence on.
 */
#include "engine/core/Random.h"

namespace reef {

namespace {
constexpr std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ULL;
constexpr double TWO_POW_53 = 9007199254740992.0;
}  // namespace

Random::Random(std::uint64_t seed) : state(seed) {}

std::uint64_t Random::streamSeed(std::uint64_t seed, std::uint64_t stream) {
    // Without the added constant, stream 0 would contribute nothing, since mix(0) is 0.
    return mix(seed ^ mix(stream + GOLDEN_GAMMA));
}

Random Random::stream(std::uint64_t seed, std::uint64_t stream) {
    return Random(streamSeed(seed, stream));
}

std::uint64_t Random::mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void Random::reseed(std::uint64_t seed) {
    state = seed;
}

std::uint64_t Random::next() {
    state += GOLDEN_GAMMA;
    return mix(state);
}

int Random::range(int low, int high) {
    if (high <= low) {
        // No number is drawn here, so the sequence does not move.
        return low;
    }
    // Worked out in 64 bits, because the full int range spans 2^32 values. For 1 to 6 the span is
    // 6.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

double Random::unit() {
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) / TWO_POW_53;
}

bool Random::chance(double probability) {
    return unit() < probability;
}

}  // namespace reef
