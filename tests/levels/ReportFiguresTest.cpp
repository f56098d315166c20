#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tools/levelcheck/CalibrationCheck.h"
#include "tools/levelcheck/ReportTable.h"

// The committed report meets every figure the level curve is tuned to, read from its CSV
// alone; a regenerated curve goes in together with a full check that still meets them.
TEST(ReportFigures, TheCommittedReportMeetsEveryFigure) {
    std::ifstream csv(MC_SOURCE_DIR "/assets/levels/report/levelcheck.csv");
    ASSERT_TRUE(csv.good()) << "the committed report's CSV is missing";
    Report report;
    std::string error;
    ASSERT_TRUE(ReportTable::read(csv, report, error)) << error;
    for (const Verdict& v : CalibrationCheck::judge(report)) {
        EXPECT_TRUE(v.met) << v.figure << ": " << v.measured;
    }
}
