#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "tools/levelcheck/BotPlayer.h"
#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/CheckWorld.h"
#include "tools/levelcheck/PlayerModel.h"
#include "tools/levelcheck/ReportTable.h"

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

// The seed of the expert's bubble draws.
constexpr unsigned SAMPLE_SEED = 1;
// How far the casual player's share of wins on a sample level may stray from the committed
// report's figure for that level, which was measured on the same seeds: a change to the game
// or the levels that moves it further shows up here before the next full check.
constexpr double CASUAL_BAND = 0.2;

const LevelRow* committedRow(const Report& report, GameModes mode, int level,
                             const std::string& model) {
    for (const LevelRow& row : report.levels) {
        if (row.mode == mode && row.level == level && row.model == model) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

// The level bot plays a few levels of every season of both numbered modes in the real game
// screens, with touches. The expert must win each of them: a level it cannot win with this
// seed is a level that got too hard (or a game that broke) since the full check last ran. The
// casual player must win each about as often as the committed report says.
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
        BotPlayer bot(world.getBackend(), PlayerModel::expert());
        result = bot.playLevel(sample.mode, sample.level, SAMPLE_SEED);
    }
    EXPECT_TRUE(result.won) << "lost after " << result.shots << " shots";
    EXPECT_GT(result.shots, 0);
    EXPECT_LT(result.shots, BotPlayer::LEVEL_SHOT_LIMIT);
    EXPECT_GT(result.score, 0u);
    EXPECT_GT(result.seconds, 0.0);
}

TEST_P(BotSampleTest, TheCasualPlayerWinsAsTheReportSays) {
    const SampleLevel sample = GetParam();
    std::ifstream csv(MC_SOURCE_DIR "/assets/levels/report/levelcheck.csv");
    Report report;
    std::string error;
    ASSERT_TRUE(ReportTable::read(csv, report, error)) << error;
    const LevelRow* committed =
        committedRow(report, sample.mode, sample.level, PlayerModel::casual().name);
    ASSERT_NE(committed, nullptr) << "the committed report lacks this level";
    ASSERT_EQ(committed->games, CalibrationCheck::GAMES_AT_LEAST);
    int wins = 0;
    {
        CheckWorld world(MC_ASSETS_DIR, MC_SOURCE_DIR "/assets");
        ASSERT_TRUE(world.isReady()) << "the generated assets are missing from " << MC_ASSETS_DIR;
        BotPlayer bot(world.getBackend(), PlayerModel::casual());
        for (int seed = 1; seed <= committed->games; ++seed) {
            wins += bot.playLevel(sample.mode, sample.level, static_cast<unsigned>(seed)).won;
        }
    }
    const double rate = static_cast<double>(wins) / committed->games;
    EXPECT_NEAR(rate, committed->winRate(), CASUAL_BAND)
        << wins << " of " << committed->games << " won, the report says " << committed->wins;
}

INSTANTIATE_TEST_SUITE_P(
    Seasons, BotSampleTest,
    ::testing::Values(SampleLevel{MODE_CLASSICAL, 12}, SampleLevel{MODE_CLASSICAL, 140},
                      SampleLevel{MODE_CLASSICAL, 255}, SampleLevel{MODE_CLASSICAL, 370},
                      SampleLevel{MODE_PUZZLE, 15}, SampleLevel{MODE_PUZZLE, 130},
                      SampleLevel{MODE_PUZZLE, 245}, SampleLevel{MODE_PUZZLE, 360}),
    sampleName);
