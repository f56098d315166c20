#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/engine/EngineTest.h"

namespace {

class LogTest : public EngineTest {};

TEST_F(LogTest, EachCallIsOneFormattedLine) {
    reef::log("[GameModule] View width,height: %d, %d", 640, 1136);
    reef::log("%s onEnter", "ClassicalScene");
    reef::log("%s", "");
    EXPECT_EQ(logLines, (std::vector<std::string>{"[GameModule] View width,height: 640, 1136",
                                                  "ClassicalScene onEnter", ""}));
}

TEST_F(LogTest, LongLinesAreNotCut) {
    std::string longText(5000, 'x');
    reef::log("start %s end", longText.c_str());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "start " + longText + " end");
}

TEST_F(LogTest, AnEmptySinkFallsBackToStdout) {
    reef::setLogSink(nullptr);
    testing::internal::CaptureStdout();
    reef::log("catch auto down");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "catch auto down\n");
    EXPECT_TRUE(logLines.empty());
}

}  // namespace
