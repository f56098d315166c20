#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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
// not (`levelcheck check` fails while one is missed).
TEST(ReportFigures, TheCommittedFiguresAreMadeFromTheCommittedCsv) {
    std::ifstream committed(REPORT_DIR + "figures.md");
    ASSERT_TRUE(committed.good()) << "figures.md is missing";
    std::stringstream expected;
    expected << committed.rdbuf();
    std::stringstream made;
    SeasonTable::write(made, committedReport());
    EXPECT_EQ(made.str(), expected.str());
}

// Every level of both modes was played by both models with enough games, and both made
// enough arcade runs.
TEST(ReportFigures, TheCommittedReportCoversEveryLevelAndModel) {
    for (const Verdict& v : CalibrationCheck::coverage(committedReport())) {
        EXPECT_TRUE(v.met) << v.figure << ": " << v.measured;
    }
}
