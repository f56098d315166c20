#pragma once

#include <cstdint>

#include "engine/core/Random.h"

// A seed for one level, independent of every other level, so that changing one level's
// recipe never reshuffles the rest of the set.
inline std::uint64_t levelSeed(std::uint64_t base, int mode, int level) {
    const std::uint64_t key =
        (static_cast<std::uint64_t>(mode) << 32) | static_cast<std::uint32_t>(level);
    return reef::Random::streamSeed(base, key);
}
