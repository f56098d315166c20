#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/ReportTable.h"
#include "tools/levelcheck/SeasonTable.h"

namespace {
const std::string REPORT_DIR = MC_SOURCE_DIR "/assets/levels/report/";

Report committedReport() {
    std::ifstream csv(REPORT_DIR + "levelcheck.csv");
    Report report;
    std::string error;
    EXPECT_TRUE(csv.good()) << "the committed report's CSV is missing";
    EXPECT_TRUE(ReportTable::read(csv, report, error)) << error;
    return report;
}
}  // namespace

// The committed figures, with their verdict on every figure the curve is tuned to, are exactly
// what the committed CSV gives: the report says honestly which figures are met and which are
// not.
TEST(ReportFigures, TheCommittedFiguresAreMadeFromTheCommittedCsv) {
    std::ifstream committed(REPORT_DIR + "figures.md");
    ASSERT_TRUE(committed.good()) << "figures.md is missing";
    std::stringstream expected;
    expected << committed.rdbuf();
    std::stringstream made;
    SeasonTable::write(made, committedReport());
    EXPECT_EQ(made.str(), expected.str());
}

// The committed levels meet every figure the curve is tuned to, judged from the committed CSV
// as `levelcheck check` judges it: every level and model played with enough games and runs,
// the casual player's curve, the expert winning every level, the stars and the arcade runs.
TEST(ReportFigures, TheCommittedReportMeetsEveryFigure) {
    const std::vector<Verdict> verdicts = CalibrationCheck::judge(committedReport());
    EXPECT_TRUE(CalibrationCheck::allMet(verdicts));
    for (const Verdict& v : verdicts) {
        EXPECT_TRUE(v.met) << v.figure << ": " << v.measured;
    }
}
