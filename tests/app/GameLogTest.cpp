// What a headless game says and where: its log lines on standard error, each with its level, the
// start-up lines at the default level and the debug lines only when asked for; nothing on
// standard output.
#include <gtest/gtest.h>

#include "tests/app/ProgramRun.h"
#include "tests/engine-files/TempDir.h"

namespace {

// Each entry runs from the level to the line break, so a line with a different level or with extra
// text at its end doesn't match.
const char* const START_UP_LINES[] = {"info: [GameModule] Language: English\n",
                                      "info: [GameModule] View width,height: 640, 1136\n",
                                      "info: [TextFactory] Read file\n"};
const char* const DEBUG_LINE = "debug: count:0\n";

class GameLog : public testing::Test {
protected:
    // The -u options clear the caller's own log level and SDL drivers first; the environment text
    // then adds what the case wants. It goes into the command unquoted, so it must be valid shell
    // words, and an empty text adds nothing. A run that hangs is ended after 120 seconds and gives
    // a non-zero status.
    ProgramRun runGame(const std::string& environment, const std::string& args) {
        return runProgram("env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u MARBLE_COVE_LOG " +
                              environment + " timeout 120 '" MC_GAME_PROGRAM "' --headless " +
                              "--frames 30 --data '" + dir.file("data") + "' " + args,
                          dir.path);
    }
    static bool has(const ProgramRun& run, const char* line) {
        return run.err.find(line) != std::string::npos;
    }

    // A new folder for each test, but the runs within one test share its data folder, so a later
    // case starts with whatever an earlier one left there.
    TempDir dir;
};

TEST_F(GameLog, TheDefaultLevelShowsTheStartUpLinesOnStandardErrorAndNoDebugLines) {
    const ProgramRun result = runGame("", "");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    for (const char* line : START_UP_LINES) EXPECT_TRUE(has(result, line)) << line;
    // Looks for the bare prefix, so any debug line fails the test and not just the one in
    // DEBUG_LINE.
    EXPECT_EQ(result.err.find("debug: "), std::string::npos) << result.err;
}

TEST_F(GameLog, VerboseOrTheEnvironmentAsksForTheDebugLines) {
    struct Case {
        const char* environment;
        const char* args;
        bool debug;
        bool info;
    };
    // The fourth case sets the two against each other: --verbose wins over a warning level in the
    // environment. The levels are cumulative, so asking for debug also shows the info lines, while
    // warning hides both.
    const Case cases[] = {
        {"", "--verbose", true, true},
        {"MARBLE_COVE_LOG=debug", "", true, true},
        {"MARBLE_COVE_LOG=warning", "", false, false},
        {"MARBLE_COVE_LOG=warning", "--verbose", true, true},
        {"MARBLE_COVE_LOG=info", "", false, true},
    };
    for (const Case& c : cases) {
        const ProgramRun result = runGame(c.environment, c.args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "") << c.environment << " " << c.args;
        EXPECT_EQ(has(result, DEBUG_LINE), c.debug) << c.environment << " " << c.args;
        EXPECT_EQ(has(result, START_UP_LINES[0]), c.info) << c.environment << " " << c.args;
    }
}

TEST_F(GameLog, AnUnknownLevelNameIsSaidOnceAndTheGamePlaysAtTheDefaultLevel) {
    const ProgramRun result = runGame("MARBLE_COVE_LOG=chatty", "");
    ASSERT_EQ(result.status, 0) << result.err;
    // rfind() with position 0 matches only at the very start, so the warning has to come before
    // every other line on standard error.
    EXPECT_EQ(result.err.rfind("warning: MARBLE_COVE_LOG=chatty is not a log level", 0), 0u)
        << result.err;
    EXPECT_TRUE(has(result, START_UP_LINES[1]));
    EXPECT_FALSE(has(result, DEBUG_LINE));
}

}  // namespace
