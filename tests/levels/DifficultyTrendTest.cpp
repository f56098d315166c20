#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/levels/FileBoard.h"
#include "tests/levels/LevelFiles.h"

namespace {
using Measure = std::function<double(const LevelFile&)>;

std::vector<double> seasonAverages(const std::string& mode, const Measure& measure) {
    std::vector<double> sums(LevelFiles::SEASONS, 0.0);
    for (const LevelFile* file : LevelFiles::ofMode(mode)) {
        sums[static_cast<std::size_t>((file->number - 1) / LevelFiles::SEASON_LEVELS)] +=
            measure(*file);
    }
    for (double& sum : sums) {
        sum /= LevelFiles::SEASON_LEVELS;
    }
    return sums;
}

double colours(const LevelFile& file) {
    return static_cast<double>(FileBoard(file.root["bubbles"]).colours().size());
}
double lowestRow(const LevelFile& file) {
    return FileBoard(file.root["bubbles"]).lowestRow();
}
double bubbles(const LevelFile& file) {
    return static_cast<double>(FileBoard(file.root["bubbles"]).bubbles().size());
}
double creatures(const LevelFile& file) {
    return file.root["animals"].size();
}
double starRow(const LevelFile& file) {
    double rows = 0;
    for (const Json::Value& star : file.root["stars"]) {
        rows += star.asInt() / 8;
    }
    return file.root["stars"].empty() ? 0 : rows / file.root["stars"].size();
}
double moveSpeed(const LevelFile& file) {
    return file.root["move_speed"].asDouble();
}
double downCount(const LevelFile& file) {
    return file.root["down_count"].asInt();
}
double ink(const LevelFile& file) {
    double count = 0;
    const FileBoard board(file.root["bubbles"]);
    for (const FileBoard::Bubble& bubble : board.bubbles()) {
        count += bubble.type == 9 ? 1 : 0;
    }
    return count;
}

struct Trend {
    const char* what;
    const char* mode;
    Measure measure;
    bool rising;  // false: falling
};
}  // namespace

// Season by season each mode asks more: the averages move one way and the last season
// differs clearly from the first.
TEST(DifficultyTrend, SeasonAveragesMoveOneWay) {
    const Trend trends[] = {
        {"colours", "classical", colours, true},
        {"colours", "puzzle", colours, true},
        {"depth", "classical", lowestRow, true},
        {"depth", "puzzle", lowestRow, true},
        {"bubbles", "classical", bubbles, true},
        {"bubbles", "puzzle", bubbles, true},
        {"scroll speed", "classical", moveSpeed, true},
        {"shots per step", "puzzle", downCount, false},
        {"star depth", "classical", starRow, true},
        {"star depth", "puzzle", starRow, true},
        {"creatures", "classical", creatures, true},
        {"creatures", "puzzle", creatures, true},
        {"ink", "puzzle", ink, true},
    };
    for (const Trend& trend : trends) {
        const std::vector<double> averages = seasonAverages(trend.mode, trend.measure);
        for (std::size_t s = 1; s < averages.size(); ++s) {
            if (trend.rising) {
                EXPECT_GE(averages[s], averages[s - 1])
                    << trend.mode << " " << trend.what << " season " << s + 1;
            } else {
                EXPECT_LE(averages[s], averages[s - 1])
                    << trend.mode << " " << trend.what << " season " << s + 1;
            }
        }
        EXPECT_NE(averages.front(), averages.back()) << trend.mode << " " << trend.what;
    }
}

TEST(DifficultyTrend, ColoursRunFromThreeToEight) {
    for (const char* mode : {"classical", "puzzle"}) {
        const auto files = LevelFiles::ofMode(mode);
        EXPECT_EQ(colours(*files.front()), 3) << mode;
        EXPECT_EQ(colours(*files.back()), 8) << mode;
        for (const LevelFile* file : files) {
            EXPECT_GE(colours(*file), 3) << mode << " " << file->number;
        }
    }
}

// A season may open easier than the previous one ended, but no level jumps far above the one
// before it.
TEST(DifficultyTrend, NeighbouringLevelsStayClose) {
    for (const char* mode : {"classical", "puzzle"}) {
        const auto files = LevelFiles::ofMode(mode);
        for (std::size_t i = 1; i < files.size(); ++i) {
            EXPECT_LE(colours(*files[i]) - colours(*files[i - 1]), 1) << mode << " " << i + 1;
            EXPECT_LE(moveSpeed(*files[i]) - moveSpeed(*files[i - 1]), 0.5) << mode << " " << i + 1;
            EXPECT_LE(lowestRow(*files[i]) - lowestRow(*files[i - 1]), 4) << mode << " " << i + 1;
        }
    }
}

// Stars in row 0 cannot fall, so a won level collects them, and a star in row 1 falls only
// when both bubbles holding it from row 0 go first. The first levels keep all three stars
// there; after them the stars are a second goal: deep stars, which a careless cut drops,
// take the place of safe ones season by season. Whether a player who wins the levels still
// opens every season in time is measured in play (the report's calibration check).
TEST(DifficultyTrend, SafeStarsGiveWayToDeepOnesSeasonBySeason) {
    constexpr int TUTORIAL_LEVELS = 3;
    for (const char* mode : {"classical", "puzzle"}) {
        std::vector<int> safe(LevelFiles::SEASONS, 0);
        for (const LevelFile* file : LevelFiles::ofMode(mode)) {
            int safeHere = 0;
            for (const Json::Value& star : file->root["stars"]) {
                safeHere += star.asInt() < 16 ? 1 : 0;
            }
            if (file->number <= TUTORIAL_LEVELS) {
                EXPECT_EQ(safeHere, 3) << mode << " " << file->number;
            }
            safe[static_cast<std::size_t>((file->number - 1) / 100)] += safeHere;
        }
        for (std::size_t s = 1; s < safe.size(); ++s) {
            EXPECT_LE(safe[s], safe[s - 1]) << mode << " season " << s + 1;
        }
        EXPECT_LT(safe[1], safe[0]) << mode;
        EXPECT_LT(safe[0], 3 * 100) << mode;
    }
}

TEST(DifficultyTrend, ArcadeTargetsRiseAndRowsComeFaster) {
    const auto files = LevelFiles::ofMode("arcade");
    ASSERT_EQ(files.size(), 20u);
    for (std::size_t i = 1; i < files.size(); ++i) {
        const unsigned previous = files[i - 1]->root["level_score"].asUInt();
        const unsigned target = files[i]->root["level_score"].asUInt();
        EXPECT_GT(target, previous) << "arcade " << i + 1;
        // Each level asks at least as many new points as the one before.
        if (i >= 2) {
            EXPECT_GE(target - previous, previous - files[i - 2]->root["level_score"].asUInt());
        }
        EXPECT_LE(downCount(*files[i]), downCount(*files[i - 1])) << "arcade " << i + 1;
    }
}
