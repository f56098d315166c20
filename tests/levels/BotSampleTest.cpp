#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "tools/levelcheck/BotPlayer.h"
#include "tools/levelcheck/CheckWorld.h"

namespace {

struct SampleLevel {
    GameModes mode;
    int level;
};

void PrintTo(const SampleLevel& sample, std::ostream* out) {
    *out << modeKey(sample.mode) << " level " << sample.level;
}

std::string sampleName(const ::testing::TestParamInfo<SampleLevel>& info) {
    return modeKey(info.param.mode) + std::to_string(info.param.level);
}

// The seed of the sample's bubble draws.
constexpr unsigned SAMPLE_SEED = 1;

}  // namespace

// The level bot plays a few levels of every season of both numbered modes in the real game
// screens, with touches, and must win each of them: a level it cannot win with this seed is a
// level that got too hard (or a game that broke) since the full check last ran.
class BotSampleTest : public ::testing::TestWithParam<SampleLevel> {
protected:
    void SetUp() override {
        reef::AutoreleasePool::getInstance().drain();
        liveAtStart = reef::Ref::getLiveCount();
    }
    void TearDown() override {
        reef::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the bot's game";
    }

    long liveAtStart = 0;
};

TEST_P(BotSampleTest, TheBotWinsTheLevel) {
    const SampleLevel sample = GetParam();
    GameResult result;
    {
        CheckWorld world(MC_ASSETS_DIR, MC_SOURCE_DIR "/assets");
        ASSERT_TRUE(world.isReady()) << "the generated assets are missing from " << MC_ASSETS_DIR;
        BotPlayer bot(world.getBackend());
        result = bot.playLevel(sample.mode, sample.level, SAMPLE_SEED);
    }
    EXPECT_TRUE(result.won) << "lost after " << result.shots << " shots";
    EXPECT_GT(result.shots, 0);
    EXPECT_LT(result.shots, BotPlayer::LEVEL_SHOT_LIMIT);
    EXPECT_GT(result.score, 0u);
    EXPECT_GT(result.seconds, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, BotSampleTest,
    ::testing::Values(SampleLevel{MODE_CLASSICAL, 12}, SampleLevel{MODE_CLASSICAL, 140},
                      SampleLevel{MODE_CLASSICAL, 255}, SampleLevel{MODE_CLASSICAL, 370},
                      SampleLevel{MODE_PUZZLE, 15}, SampleLevel{MODE_PUZZLE, 130},
                      SampleLevel{MODE_PUZZLE, 245}, SampleLevel{MODE_PUZZLE, 360}),
    sampleName);
