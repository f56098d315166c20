#pragma once

#include <cstdint>
#include <vector>

// The generator's own random source. The standard distributions differ between library
// versions, so every draw is made here from a 64-bit mixer: the same seed gives the same
// levels on every machine and compiler.
class LevelRandom {
public:
    explicit LevelRandom(std::uint64_t seed);

    std::uint64_t next();
    // A uniform integer in [low, high], both ends included; low when high < low.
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

    // A seed for one level, independent of every other level, so that changing one level's
    // recipe never reshuffles the rest of the set.
    static std::uint64_t levelSeed(std::uint64_t base, int mode, int level);

private:
    std::uint64_t state;
};
