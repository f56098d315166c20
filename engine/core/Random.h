#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace reef {

// The project's one random source: SplitMix64, a 64-bit counter run through a strong mixer.
// The C library's rand() and the standard distributions differ between libraries and
// versions; every draw made here is the same on every machine and compiler, so a seeded run
// replays exactly. Parts that must not disturb each other's sequences take separate streams
// of one seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    // The seed of stream `stream` of `seed`: streams of one seed are independent.
    static std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t stream);
    static Random stream(std::uint64_t seed, std::uint64_t stream);
    // The mixer alone, for deriving seeds from keys.
    static std::uint64_t mix(std::uint64_t value);

    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // A uniform integer in [low, high], both ends included; low when high <= low.
    int range(int low, int high);
    // A uniform real in [0, 1).
    double unit();
    bool chance(double probability);

    template <typename T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(range(0, static_cast<int>(items.size()) - 1))];
    }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[static_cast<std::size_t>(i)],
                      items[static_cast<std::size_t>(range(0, i))]);
        }
    }

private:
    std::uint64_t state;
};

}  // namespace reef
