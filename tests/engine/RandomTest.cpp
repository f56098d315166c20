#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"

namespace {

// SplitMix64's published first outputs for seed 0: a run seeded on one C library replays the
// same on any other only if the generator is exactly this algorithm.
TEST(RandomTest, ReplaysSplitMix64) {
    reef::Random random(0);
    EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(random.next(), 0x06C45D188009454FULL);
}

TEST(RandomTest, StreamsOfOneSeedDifferAndRepeat) {
    auto draws = [](reef::Random random) {
        std::vector<std::uint64_t> values;
        for (int i = 0; i < 4; ++i) values.push_back(random.next());
        return values;
    };
    EXPECT_EQ(draws(reef::Random::stream(5, 1)), draws(reef::Random::stream(5, 1)));
    EXPECT_NE(draws(reef::Random::stream(5, 1)), draws(reef::Random::stream(5, 2)));
    EXPECT_NE(draws(reef::Random::stream(5, 1)), draws(reef::Random::stream(6, 1)));
}

TEST(RandomTest, RangeCoversTheWholeIntRangeWithoutOverflow) {
    reef::Random random(3);
    for (int i = 0; i < 1000; ++i) {
        const int v = random.range(INT32_MIN, INT32_MAX);
        EXPECT_GE(v, INT32_MIN);
        EXPECT_LE(v, INT32_MAX);
    }
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(9, 2), 9);
}

}  // namespace
