/*
 * Checks how log calls become lines: formatting, length, levels and where the output goes. The
 * fixture's sink collects lines in logLines; one test removes it to see what reaches standard
 * error instead. The lowest level is shared state, so tests that change it set it back to INFO.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/engine/EngineTest.h"

namespace {

class LogTest : public EngineTest {};

TEST_F(LogTest, EachCallIsOneFormattedLine) {
    reef::log("[GameModule] View width,height: %d, %d", 640, 1136);
    reef::log("%s onEnter", "ClassicalScene");
    // An empty message still counts as a line of its own.
    reef::log("%s", "");
    EXPECT_EQ(logLines, (std::vector<std::string>{"[GameModule] View width,height: 640, 1136",
                                                  "ClassicalScene onEnter", ""}));
}

TEST_F(LogTest, LongLinesAreNotCut) {
    // Long enough to show up a formatter that writes into a small fixed buffer.
    std::string longText(5000, 'x');
    reef::log("start %s end", longText.c_str());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "start " + longText + " end");
}

TEST_F(LogTest, EveryLevelReachesACapturingSink) {
    // The level filters only the output without a sink: the debug and info lines below must still
    // arrive.
    reef::setLogLevel(reef::LogLevel::WARNING);
    reef::logDebug("count:%d", 0);
    reef::log("[TextFactory] Read file");
    reef::logWarning("cannot load %s", "menu");
    reef::setLogLevel(reef::LogLevel::INFO);
    EXPECT_EQ(logLines,
              (std::vector<std::string>{"count:0", "[TextFactory] Read file", "cannot load menu"}));
}

// What a player sees on standard error: the lines at the chosen level and above, each saying
// its level; standard output gets none of them.
TEST_F(LogTest, WithoutASinkLinesAtTheLevelAndAboveGoToStandardErrorWithTheirLevel) {
    struct Case {
        reef::LogLevel lowest;
        const char* expected;
    };
    const Case cases[] = {
        {reef::LogLevel::DEBUG, "debug: count:0\ninfo: catch auto down\nwarning: no sheet\n"},
        {reef::LogLevel::INFO, "info: catch auto down\nwarning: no sheet\n"},
        {reef::LogLevel::WARNING, "warning: no sheet\n"},
    };
    // Takes away the fixture's capture, which is why logLines must be empty at the end.
    reef::setLogSink(nullptr);
    for (const Case& c : cases) {
        reef::setLogLevel(c.lowest);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        reef::logDebug("count:%d", 0);
        reef::log("catch auto down");
        reef::logWarning("no sheet");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(err, c.expected) << reef::logLevelName(c.lowest);
    }
    reef::setLogLevel(reef::LogLevel::INFO);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(LogTest, LevelsAreNamedAsTheEnvironmentNamesThem) {
    for (reef::LogLevel level :
         {reef::LogLevel::DEBUG, reef::LogLevel::INFO, reef::LogLevel::WARNING}) {
        // Starts at INFO, so DEBUG and WARNING pass only if the call really writes its result.
        reef::LogLevel read = reef::LogLevel::INFO;
        ASSERT_TRUE(reef::logLevelFromName(reef::logLevelName(level), read));
        EXPECT_EQ(read, level);
    }
    reef::LogLevel untouched = reef::LogLevel::WARNING;
    // Names are case-sensitive, and a refused name leaves the caller's value alone.
    EXPECT_FALSE(reef::logLevelFromName("DEBUG", untouched));
    EXPECT_FALSE(reef::logLevelFromName("", untouched));
    EXPECT_EQ(untouched, reef::LogLevel::WARNING);
}

}  // namespace
