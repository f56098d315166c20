#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelStats.h"
#include "tools/levelcheck/ResultTable.h"

namespace {
GameResult game(GameModes mode, int level, unsigned seed, bool won, int shots, int stars) {
    GameResult r;
    r.mode = mode;
    r.level = level;
    r.seed = seed;
    r.won = won;
    r.shots = shots;
    r.score = 1000u * static_cast<unsigned>(shots);
    r.stars = stars;
    r.seconds = 12.5;
    return r;
}
}  // namespace

// The bot's CSV reads back as written, and the files of several jobs may simply follow each
// other with their headers.
TEST(BotReport, ResultsReadBackAsWritten) {
    GameResult run = game(MODE_ARCADE, 12, 3, false, 213, 0);
    run.reached = 11;
    const std::vector<GameResult> written = {game(MODE_CLASSICAL, 7, 1, true, 9, 3),
                                             game(MODE_PUZZLE, 400, 5, false, 31, 1), run};
    std::stringstream text;
    ResultTable::write(text, {written[0]});
    ResultTable::write(text, {written[1], written[2]});

    std::vector<GameResult> read;
    std::string error;
    ASSERT_TRUE(ResultTable::read(text, read, error)) << error;
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(ResultTable::line(read[i]), ResultTable::line(written[i]));
    }
}

class BrokenResultLine : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenResultLine, StopsTheReadAndSaysWhere) {
    std::stringstream text;
    text << ResultTable::HEADER << "\nclassical,1,1,1,9,9000,3,4.5,0\n" << GetParam() << "\n";
    std::vector<GameResult> read;
    std::string error;
    EXPECT_FALSE(ResultTable::read(text, read, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Lines, BrokenResultLine,
                         ::testing::Values("arcade,1,1,1,9,9000,3,4.5",        // a field short
                                           "chess,1,1,1,9,9000,3,4.5,0",       // no such mode
                                           "puzzle,x,1,1,9,9000,3,4.5,0",      // not a number
                                           "puzzle,1,1,1,9,9000,3,4.5s,0",     // trailing text
                                           "puzzle,1,1,1,9,9000,3,4.5,0,7"));  // a field more

// Per season: the mean of the levels' win rates, the levels never won, and the stars summed
// over the levels so far (the bot's average and its best seed per level).
TEST(BotReport, SeasonFiguresGatherTheLevels) {
    const std::vector<GameResult> results = {
        game(MODE_CLASSICAL, 1, 1, true, 10, 3),   game(MODE_CLASSICAL, 1, 2, false, 20, 1),
        game(MODE_CLASSICAL, 2, 1, false, 30, 0),  game(MODE_CLASSICAL, 2, 2, false, 40, 2),
        game(MODE_CLASSICAL, 101, 1, true, 50, 3), game(MODE_CLASSICAL, 101, 2, true, 60, 3),
    };
    const LevelStats stats(results);
    const std::vector<SeasonFigures> seasons = stats.seasons();
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons[0].levels, 2);
    EXPECT_DOUBLE_EQ(seasons[0].winRate, 0.25);
    EXPECT_DOUBLE_EQ(seasons[0].lowestWinRate, 0.0);
    EXPECT_EQ(seasons[0].levelsNeverWon, 1);
    EXPECT_DOUBLE_EQ(seasons[0].shots, 25.0);
    EXPECT_DOUBLE_EQ(seasons[0].starsSoFar, 3.0);
    EXPECT_EQ(seasons[0].bestStarsSoFar, 5);
    EXPECT_EQ(seasons[1].season, 2);
    EXPECT_DOUBLE_EQ(seasons[1].winRate, 1.0);
    EXPECT_DOUBLE_EQ(seasons[1].starsSoFar, 6.0);
    EXPECT_EQ(seasons[1].bestStarsSoFar, 8);
    EXPECT_EQ(stats.neverWon(MODE_CLASSICAL), std::vector<int>{2});
}
