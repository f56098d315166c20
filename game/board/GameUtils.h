#pragma once

#include <cstdint>

namespace reef {
class Random;
}

// The game's random numbers. The board's draws (new bubbles, props, creatures) and the
// effects' draws (lightning shapes) are separate streams of one seed, so a flicker drawn more
// or less often never changes the board a seeded run plays.
class GameUtils {
public:
    // Seeds both streams once from the clock.
    static void init();
    // Seeds both streams from `seed`: the same seed replays the same game.
    static void seed(std::uint64_t seed);
    // A uniform integer in [low, high], both ends included; low when high <= low.
    static int random(int low, int high);
    // The effects' stream.
    static reef::Random& effects();
};
