/*
 * Keeps the two random generators behind local functions and reseeds them together, so one seed
 * fixes both sequences.
 */
#include "game/board/GameUtils.h"

#include <chrono>

#include "engine/core/Random.h"

namespace {

// The stream numbers must stay different, since they are all that separates two generators made
// from the same seed.
enum RandomStreams : std::uint64_t { STREAM_BOARD = 1, STREAM_EFFECTS = 2 };

// Built on first use, so a draw made during static initialisation still finds a constructed
// generator.
reef::Random& boardStream() {
    static reef::Random random;
    return random;
}

reef::Random& effectsStream() {
    static reef::Random random;
    return random;
}

}  // namespace

void GameUtils::init() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void GameUtils::seed(std::uint64_t seed) {
    // Assigns into the existing generators, so a reference obtained earlier from effects() stays
    // valid and continues with the new seed.
    boardStream() = reef::Random::stream(seed, STREAM_BOARD);
    effectsStream() = reef::Random::stream(seed, STREAM_EFFECTS);
}

int GameUtils::random(int low, int high) {
    return boardStream().range(low, high);
}

reef::Random& GameUtils::effects() {
    return effectsStream();
}
