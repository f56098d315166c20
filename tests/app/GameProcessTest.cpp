// Whole headless game processes: what the game says and where (its log lines on standard error,
// each with its level, the start-up lines at the default level and the debug lines only when
// asked for; nothing on standard output), and where it keeps the player's settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/ProgramRun.h"
#include "tests/engine-files/TempDir.h"

namespace {

// The first entry also serves below as the sign that info lines are shown at all, so it must stay
// a line logged at that level.
const char* const START_UP_LINES[] = {"info: [GameModule] Language: English\n",
                                      "info: [GameModule] View width,height: 640, 1136\n",
                                      "info: [TextFactory] Read file\n"};
const char* const DEBUG_LINE = "debug: count:0\n";

class GameProcess : public testing::Test {
protected:
    // For tests that don't care where the settings go: it names a data folder inside the test's
    // own, which keeps the player's real settings out of the run.
    ProgramRun runGame(const std::string& environment, const std::string& args) {
        return runWithoutData(environment, "--data '" + dir.file("data") + "' " + args);
    }
    // Passes no data folder, so the program has to find one from the environment. The environment
    // text follows directly after env's own options, so it may start with further -u options, but
    // these must come before its assignments, because env stops reading options at the first one.
    ProgramRun runWithoutData(const std::string& environment, const std::string& args) {
        return runProgram("env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u MARBLE_COVE_LOG " +
                              environment + " timeout 120 '" MC_GAME_PROGRAM "' --headless " +
                              "--frames 30 " + args,
                          dir.path);
    }
    static bool has(const ProgramRun& run, const char* line) {
        return run.err.find(line) != std::string::npos;
    }

    // Declared in the fixture, so each test works in its own folder; the cases of one test use it
    // in turn.
    TempDir dir;
};

TEST_F(GameProcess, TheDefaultLevelShowsTheStartUpLinesOnStandardErrorAndNoDebugLines) {
    const ProgramRun result = runGame("", "");
    // Fatal, unlike the checks after it: the output of a run that failed would only add misleading
    // messages.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    for (const char* line : START_UP_LINES) EXPECT_TRUE(has(result, line)) << line;
    EXPECT_EQ(result.err.find("debug: "), std::string::npos) << result.err;
}

TEST_F(GameProcess, VerboseOrTheEnvironmentAsksForTheDebugLines) {
    struct Case {
        const char* environment;
        const char* args;
        bool debug;
        bool info;
    };
    // Each row gives the environment, the arguments and whether a debug and an info line are
    // expected. Warning alone hides both, and adding --verbose to it brings both back, so the
    // option has the last word.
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

TEST_F(GameProcess, AnUnknownLevelNameIsSaidOnceAndTheGamePlaysAtTheDefaultLevel) {
    const ProgramRun result = runGame("MARBLE_COVE_LOG=chatty", "");
    ASSERT_EQ(result.status, 0) << result.err;
    // The text must open standard error, ahead of the start-up lines; finding it further down
    // wouldn't count.
    EXPECT_EQ(result.err.rfind("warning: MARBLE_COVE_LOG=chatty is not a log level", 0), 0u)
        << result.err;
    // An info line without the debug line is the mark of the default level, which shows that the
    // unknown name changed nothing else.
    EXPECT_TRUE(has(result, START_UP_LINES[1]));
    EXPECT_FALSE(has(result, DEBUG_LINE));
}

// Covers both steps of the search for a folder. A relative XDG_DATA_HOME is passed over for
// .local/share under an absolute HOME; when HOME is relative too, no candidate is left and the
// program has to stop with status 2.
TEST_F(GameProcess, TheSettingsGoToTheXdgDataFolderAndARelativeOneIsIgnored) {
    const std::string home = dir.file("home");
    const ProgramRun xdg = runWithoutData("HOME='" + home + "' XDG_DATA_HOME=relative/data", "");
    ASSERT_EQ(xdg.status, 0) << xdg.err;
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/marble-cove"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("relative")));

    // XDG_DATA_HOME is removed here, or the machine's own value could supply a folder and the run
    // would succeed.
    const ProgramRun relative = runWithoutData("-u XDG_DATA_HOME HOME=relative/home", "");
    EXPECT_EQ(relative.status, 2);
    EXPECT_NE(relative.err.find("no folder for the settings"), std::string::npos) << relative.err;
    // Also shows that the refused run didn't create the relative folder before it gave up.
    EXPECT_FALSE(std::filesystem::exists(dir.file("relative")));
}

}  // namespace
