/*
 * Checks the level bot's bookkeeping on made-up data, without playing a game. The tests follow the
 * data's path: single games are written and read as a table, gathered into a report, written and
 * read again, turned into curve figures and finally judged against the calibration. The table
 * tests pair a round trip with a list of broken lines. The calibration tests start from one report
 * that meets every figure and spoil it in one way at a time, so a change to goodReport can affect
 * each of those cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/CurveFigures.h"
#include "tools/levelcheck/Report.h"
#include "tools/levelcheck/ReportTable.h"
#include "tools/levelcheck/ResultTable.h"

namespace {
// Score follows from shots, so 9 shots give 9000 points, and the seconds are fixed. The field
// reached keeps its default; the arcade cases set it themselves.
GameResult game(GameModes mode, int level, unsigned seed, bool won, int shots, int stars,
                const char* model = "expert") {
    GameResult r;
    r.mode = mode;
    r.model = model;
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

// The bot's games read back as written, and the files of several jobs may simply follow each
// other with their headers.
TEST(BotReport, GamesReadBackAsWritten) {
    GameResult run = game(MODE_ARCADE, 12, 3, false, 213, 0, "casual");
    run.reached = 11;
    const std::vector<GameResult> written = {game(MODE_CLASSICAL, 7, 1, true, 9, 3),
                                             game(MODE_PUZZLE, 400, 5, false, 31, 1), run};
    // Two writes into one stream put a second header in the middle of the text, as joined job
    // files have it.
    std::stringstream text;
    ResultTable::write(text, {written[0]});
    ResultTable::write(text, {written[1], written[2]});

    std::vector<GameResult> read;
    std::string error;
    ASSERT_TRUE(ResultTable::read(text, read, error)) << error;
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        // Compares the written form of both games, so a difference shows only if it reaches the
        // table's text.
        EXPECT_EQ(ResultTable::line(read[i]), ResultTable::line(written[i]));
    }
}

class BrokenGameLine : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenGameLine, StopsTheReadAndSaysWhere) {
    std::stringstream text;
    text << ResultTable::HEADER << "\nclassical,1,casual,1,1,9,9000,3,4.5,0\n"
         << GetParam() << "\n";
    std::vector<GameResult> read;
    std::string error;
    EXPECT_FALSE(ResultTable::read(text, read, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// A valid line has ten fields; the first value has nine and the last eleven. The four between keep
// the count and break a single field, so that each reaches a different check.
INSTANTIATE_TEST_SUITE_P(Lines, BrokenGameLine,
                         ::testing::Values("arcade,1,expert,1,1,9,9000,3,4.5",     // short
                                           "chess,1,expert,1,1,9,9000,3,4.5,0",    // no mode
                                           "puzzle,1,robot,1,1,9,9000,3,4.5,0",    // no model
                                           "puzzle,x,expert,1,1,9,9000,3,4.5,0",   // not a number
                                           "puzzle,1,expert,1,1,9,9000,3,4.5s,0",  // trailing
                                           "puzzle,1,expert,1,1,9,9000,3,4.5,0,7"));  // long

// Games gather per level and model: wins, the wins with all three stars, and stars that count
// only for won games; arcade runs keep their levels cleared and score.
TEST(BotReport, GamesGatherPerLevelAndModel) {
    GameResult run = game(MODE_ARCADE, 9, 4, false, 120, 0, "casual");
    run.reached = 8;
    // Three expert games and one casual game share classical level 1, which must give two rows,
    // one for each model.
    const Report report = Report::gather({
        game(MODE_CLASSICAL, 1, 1, true, 10, 3),
        game(MODE_CLASSICAL, 1, 2, false, 20, 2),
        game(MODE_CLASSICAL, 1, 3, true, 30, 1),
        game(MODE_CLASSICAL, 1, 1, true, 8, 3, "casual"),
        run,
    });
    const std::vector<LevelRow> expert = report.levelsOf(MODE_CLASSICAL, "expert");
    ASSERT_EQ(expert.size(), 1u);
    EXPECT_EQ(expert[0].games, 3);
    EXPECT_EQ(expert[0].wins, 2);
    EXPECT_EQ(expert[0].threeStars, 1);
    // The lost game's 2 stars count as 0 but the game stays in the divisor: (3 + 0 + 1) / 3.
    EXPECT_DOUBLE_EQ(expert[0].starsMean, 4.0 / 3);
    EXPECT_EQ(expert[0].starsBest, 3);
    // Shots, unlike stars, count for lost games too: (10 + 20 + 30) / 3 = 20.
    EXPECT_DOUBLE_EQ(expert[0].shotsMean, 20.0);
    EXPECT_EQ(report.levelsOf(MODE_CLASSICAL, "casual").size(), 1u);
    ASSERT_EQ(report.runsOf("casual").size(), 1u);
    EXPECT_EQ(report.runsOf("casual")[0].levelsCleared, 8);
    // The run number is the game's seed, 4 here, and the levels cleared come from reached.
    EXPECT_EQ(report.runsOf("casual")[0].run, 4);
    EXPECT_TRUE(report.runsOf("expert").empty());
}

TEST(BotReport, ReportReadsBackAsWritten) {
    GameResult run = game(MODE_ARCADE, 16, 2, false, 300, 0);
    run.reached = 15;
    const Report report = Report::gather({game(MODE_PUZZLE, 12, 1, true, 14, 2, "casual"),
                                          game(MODE_PUZZLE, 12, 2, true, 15, 3, "casual"), run});
    std::stringstream first;
    ReportTable::write(first, report);
    Report read;
    std::string error;
    ASSERT_TRUE(ReportTable::read(first, read, error)) << error;
    std::stringstream second;
    ReportTable::write(second, read);
    // Comparing the two texts covers the reader and the writer together; the literal lines below
    // pin down the format itself, which a round trip alone would not.
    EXPECT_EQ(second.str(), first.str());
    EXPECT_EQ(first.str().substr(0, first.str().find('\n')), ReportTable::HEADER);
    // Two games, two wins, one with three stars; the stars average (2 + 3) / 2 = 2.50 with a best
    // of 3, and the shots (14 + 15) / 2 = 14.50.
    EXPECT_NE(first.str().find("\npuzzle,12,casual,2,2,1,2.50,3,14.50\n"), std::string::npos);
    // An arcade row is shorter: run, model, levels cleared and score, where 300 shots make 300000
    // points.
    EXPECT_NE(first.str().find("\narcade,2,expert,15,300000\n"), std::string::npos);
}

class BrokenReportLine : public ::testing::TestWithParam<const char*> {};

TEST_P(BrokenReportLine, StopsTheReadAndSaysWhere) {
    std::stringstream text;
    text << ReportTable::HEADER << "\nclassical,1,casual,20,18,9,2.10,3,12.00\n"
         << GetParam() << "\n";
    Report read;
    std::string error;
    EXPECT_FALSE(ReportTable::read(text, read, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

// Besides the form of a line, these check that its counts agree: 21 wins in 20 games or 9
// three-star wins among 8 wins are refused. Level rows have nine fields and arcade rows five, so a
// mode with the other kind's fields is refused as well.
INSTANTIATE_TEST_SUITE_P(Lines, BrokenReportLine,
                         ::testing::Values("classical,1,casual,20,21,9,2.10,3,12.00",  // wins>games
                                           "classical,1,casual,20,8,9,2.10,3,12.00",   // 3 > wins
                                           "arcade,1,casual,20,8,9,2.10,3,12.00",      // a level?
                                           "classical,1,casual,9,5000",                // a run?
                                           "arcade,1,robot,9,5000",                    // no model
                                           "arcade,1,casual,-9,5000",                  // negative
                                           "arcade,1,casual,9"));                      // short

// Windows of ten levels, their largest rise outside the season starts, and the stars per
// season: best stars summed over the seasons so far.
TEST(BotReport, CurveFiguresFollowTheWindowsAndSeasons) {
    std::vector<LevelRow> rows;
    for (int level = 1; level <= 200; ++level) {
        // Falling by one win a window, a rise of three wins in window 51-60 and at the season
        // start (101-110), which does not count.
        const int window = (level - 1) / 10;
        // Window 5 (levels 51-60) gets 20 - 5 + 4 = 19 wins after the 16 of window 4, a rise of
        // 3/20. Window 10 climbs from 11 wins to 20, which is larger but falls on the season
        // start.
        int wins = 20 - window % 10;
        wins += window == 5 ? 4 : 0;
        rows.push_back(LevelRow{MODE_PUZZLE, level, "casual", 20, wins, wins / 2, 1.5,
                                level <= 100 ? 2 : 3, 10.0});
    }
    const CurveFigures figures(rows);
    ASSERT_EQ(figures.windows().size(), 20u);
    EXPECT_DOUBLE_EQ(figures.windows()[0], 1.0);
    EXPECT_DOUBLE_EQ(figures.windows()[9], 11.0 / 20);
    EXPECT_DOUBLE_EQ(figures.windows()[10], 1.0);
    int at = 0;
    EXPECT_NEAR(figures.largestRise(at), 3.0 / 20, 1e-12);
    // The out parameter receives the first level of the window that rose, not the window's index.
    EXPECT_EQ(at, 51);
    const std::vector<SeasonSummary> seasons = figures.seasons();
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons[0].bestStarsSoFar, 200);
    // The sum carries on across seasons: 100 levels at 2 stars, then 100 at 3, make 200 + 300.
    EXPECT_EQ(seasons[1].bestStarsSoFar, 500);
    EXPECT_EQ(figures.smoothed().size(), rows.size());
    EXPECT_DOUBLE_EQ(figures.smoothed()[0], 1.0);
}

namespace {
// A report that meets every figure: the casual win rate falls from 20 of 20 to 9 of 20 over
// each mode, the expert wins 19 of 20, two of three
// casual wins take all stars in season 1 and one in five in season 4.
Report goodReport() {
    // Integer division makes the casual wins fall by one every 36 levels: levels 1-36 win 20, and
    // level 400 wins 20 - 399 / 36 = 9. The last ten levels then stand at 96 of 200, or 48 %.
    Report report;
    for (const GameModes mode : {MODE_CLASSICAL, MODE_PUZZLE}) {
        for (int level = 1; level <= CalibrationCheck::LEVELS; ++level) {
            const int season = (level - 1) / 100;
            const int wins = 20 - (level - 1) / 36;
            const int threeStars = season == 0 ? wins / 2 : wins / 5;
            report.levels.push_back(
                LevelRow{mode, level, "casual", 20, wins, threeStars, 1.8, 3, 14.0});
            report.levels.push_back(LevelRow{mode, level, "expert", 20, 19, 10, 2.5, 3, 12.0});
        }
    }
    // Casual runs clear 6 to 10 levels and expert runs 15 to 20. The casual run is pushed first,
    // and TooFewRuns relies on that when it erases the first element.
    for (int run = 1; run <= CalibrationCheck::RUNS_AT_LEAST; ++run) {
        report.runs.push_back(RunRow{"casual", run, 6 + run % 5, 30000});
        report.runs.push_back(RunRow{"expert", run, 15 + run % 6, 90000});
    }
    return report;
}

// Returns the texts of the unmet figures, so a failing test names them instead of only saying that
// something was missed.
std::vector<std::string> missed(const Report& report) {
    std::vector<std::string> out;
    for (const Verdict& v : CalibrationCheck::judge(report)) {
        if (!v.met) {
            out.push_back(v.figure);
        }
    }
    return out;
}

// One way to spoil the good report. The name becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct Miss {
    const char* name;
    const char* figure;  // a piece of the one figure that must be missed
    std::function<void(Report&)> spoil;
};

// Sets the wins for the levels first to last, both included. Three-star wins are capped at the new
// number, since a row cannot have more of them than wins; they are not raised when the wins go up.
void setCasual(Report& report, GameModes mode, int first, int last, int wins) {
    for (LevelRow& row : report.levels) {
        if (row.mode == mode && row.model == "casual" && row.level >= first && row.level <= last) {
            row.wins = wins;
            row.threeStars = std::min(row.threeStars, wins);
        }
    }
}

// Each change has to miss its own figure and leave the others met. EasyStartMissing therefore
// lowers levels 1-36 and not just 1-10: the windows then climb back from 85 % over 89 % to 95 %,
// where a cut of the first ten alone would add a jump of 15 points.
const Miss MISSES[] = {
    {"EasyStartMissing", "classical: casual win rate of levels 1-10",
     [](Report& r) { setCasual(r, MODE_CLASSICAL, 1, 36, 17); }},
    {"EndTooHard", "puzzle: casual win rate of the last ten",
     [](Report& r) { setCasual(r, MODE_PUZZLE, 391, 400, 6); }},
    {"EndTooEasy", "classical: casual win rate of the last ten",
     [](Report& r) {
         // The window before the last is lifted from 10 wins to 11, so the rise into the last ten
         // is 10 points and not 15, which keeps the window figure out of this case.
         setCasual(r, MODE_CLASSICAL, 381, 390, 11);
         setCasual(r, MODE_CLASSICAL, 391, 400, 13);
     }},
    {"WindowMuchEasier", "puzzle: no window of ten levels",
     [](Report& r) { setCasual(r, MODE_PUZZLE, 241, 250, 19); }},
    {"ExpertLosesALevel", "classical: the expert wins every level",
     [](Report& r) {
         for (LevelRow& row : r.levels) {
             if (row.model == "expert" && row.mode == MODE_CLASSICAL && row.level == 222) {
                 row.wins = 15;
             }
         }
     }},
    {"TooManyThreeStarsEarly",
     "puzzle: casual all three stars on at most 60.0 % of its wins "
     "in season 1",
     [](Report& r) {
         for (LevelRow& row : r.levels) {
             if (row.mode == MODE_PUZZLE && row.model == "casual" && row.level <= 100) {
                 row.threeStars = row.wins;
             }
         }
     }},
    {"TooManyThreeStarsLate", "classical: casual all three stars on at most 25.0 %",
     [](Report& r) {
         for (LevelRow& row : r.levels) {
             if (row.mode == MODE_CLASSICAL && row.model == "casual" && row.level > 300) {
                 row.threeStars = row.wins / 2;
             }
         }
     }},
    {"SeasonStaysLocked", "classical: casual best stars per level open season 4",
     [](Report& r) {
         // Season 1 keeps 3 stars a level, so seasons 1 and 2 together still average 2.0. Only
         // with season 3 does the average drop, to 500 / 300 or about 1.67, and only season 4
         // stays shut.
         for (LevelRow& row : r.levels) {
             if (row.mode == MODE_CLASSICAL && row.model == "casual" && row.level > 100 &&
                 row.level <= 300) {
                 row.starsBest = 1;
             }
         }
     }},
    {"CasualRunsTooShort", "arcade: a casual run",
     [](Report& r) {
         for (RunRow& run : r.runs) {
             run.levelsCleared = run.model == "casual" ? 4 : run.levelsCleared;
         }
     }},
    {"ExpertRunsTooShort", "arcade: an expert run",
     [](Report& r) {
         for (RunRow& run : r.runs) {
             run.levelsCleared = run.model == "expert" ? 12 : run.levelsCleared;
         }
     }},
    {"TooFewGames", "puzzle, expert: all 400 levels, at least 20 games",
     [](Report& r) {
         for (LevelRow& row : r.levels) {
             if (row.mode == MODE_PUZZLE && row.model == "expert" && row.level == 5) {
                 // Wins drop together with the games, so the win rate is 100 % and the number of
                 // games is all that falls short.
                 row.games = 10;
                 row.wins = 10;
                 row.threeStars = 5;
             }
         }
     }},
    {"TooFewRuns", "arcade, casual: at least 50 runs",
     [](Report& r) { r.runs.erase(r.runs.begin()); }},
};

class CalibrationMiss : public ::testing::TestWithParam<Miss> {};

std::string missName(const ::testing::TestParamInfo<Miss>& info) {
    return info.param.name;
}
}  // namespace

TEST(Calibration, AReportMeetingEveryFigurePasses) {
    const std::vector<Verdict> verdicts = CalibrationCheck::judge(goodReport());
    EXPECT_TRUE(CalibrationCheck::allMet(verdicts));
    EXPECT_EQ(missed(goodReport()), std::vector<std::string>());
}

// Exactly one missed figure is required: a second one would mean that the spoiling reaches further
// than intended or that two figures overlap.
TEST_P(CalibrationMiss, FailsTheOneFigureMissed) {
    Report report = goodReport();
    GetParam().spoil(report);
    const std::vector<std::string> figures = missed(report);
    ASSERT_EQ(figures.size(), 1u) << GetParam().name;
    EXPECT_NE(figures[0].find(GetParam().figure), std::string::npos) << figures[0];
    EXPECT_FALSE(CalibrationCheck::allMet(CalibrationCheck::judge(report)));
}

INSTANTIATE_TEST_SUITE_P(Figures, CalibrationMiss, ::testing::ValuesIn(MISSES), missName);

// With no rows there is nothing to fall short, so this makes sure that missing data counts as a
// miss and not as a pass.
TEST(Calibration, AnEmptyReportMeetsNothing) {
    EXPECT_FALSE(CalibrationCheck::allMet(CalibrationCheck::judge(Report())));
}
