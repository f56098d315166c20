// Every program of the project as a shell starts it: the same answers to --help and --version,
// status 2 for what it does not know, and standard output left to what was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/app/ProgramRun.h"
#include "tests/engine-files/TempDir.h"

namespace {

// The name is compared with what the program prints about itself, and the path is what the shell
// starts, so the two may differ in folder and file name.
struct Program {
    const char* name;
    const char* path;
};

// Each row is run through every TEST_P below, so a new program is covered by adding its row here.
const Program PROGRAMS[] = {
    {"marble-cove", MC_GAME_PROGRAM},      {"reef-demo", MC_DEMO_PROGRAM},
    {"assetgen", MC_ASSETGEN_PROGRAM},     {"levelgen", MC_LEVELGEN_PROGRAM},
    {"levelcheck", MC_LEVELCHECK_PROGRAM},
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Program.
void PrintTo(const Program& program, std::ostream* os) {
    *os << program.name;
}

class ProgramCommandLine : public testing::TestWithParam<Program> {
protected:
    // The arguments go to the shell unquoted, which splits them into words. A program that hangs
    // is ended by timeout after 60 seconds with status 124, which fails the status checks instead
    // of blocking the suite.
    ProgramRun run(const std::string& args) {
        return runProgram(std::string("timeout 60 '") + GetParam().path + "' " + args, dir.path);
    }
    // The working folder holds nothing but what the runs leave behind.
    std::vector<std::string> leftInTheFolder() const {
        // runProgram() has already removed its two capture files by now, so an empty list means
        // the program itself created nothing.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    // googletest builds a new fixture for each test and parameter, so no run sees the files of
    // another test.
    TempDir dir;
};

TEST_P(ProgramCommandLine, HelpIsUsageOnStandardOutputAndWritesNothing) {
    for (const char* flag : {"--help", "-h"}) {
        const ProgramRun result = run(flag);
        EXPECT_EQ(result.status, 0) << flag;
        // rfind() with position 0 can match only at the very start, which makes this a test for a
        // prefix. The space after the name rejects a longer name that merely begins the same way.
        EXPECT_EQ(result.out.rfind(std::string("Usage: ") + GetParam().name + " ", 0), 0u)
            << result.out;
        EXPECT_NE(result.out.find("--version"), std::string::npos);
        EXPECT_EQ(result.err, "");
    }
    EXPECT_EQ(leftInTheFolder(), std::vector<std::string>{});
}

TEST_P(ProgramCommandLine, VersionIsTheProjectsVersion) {
    const ProgramRun result = run("--version");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string(GetParam().name) + " " MC_PROJECT_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

TEST_P(ProgramCommandLine, AnUnknownOptionIsTurnedAwayWithStatusTwoAndOneLine) {
    for (const char* option : {"--no-such-option", "--no-such-option=3", "-q"}) {
        const ProgramRun result = run(option);
        EXPECT_EQ(result.status, 2) << option;
        EXPECT_EQ(result.out, "") << option;
        EXPECT_EQ(result.err.rfind(std::string(GetParam().name) + ": unknown option", 0), 0u)
            << result.err;
        // Counting newlines also demands that the line is ended: a message without its newline
        // counts 0 and fails.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
    EXPECT_EQ(leftInTheFolder(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Every, ProgramCommandLine, testing::ValuesIn(PROGRAMS),
                         [](const testing::TestParamInfo<Program>& info) {
                             std::string name = info.param.name;
                             // googletest allows only letters, digits and underscores in these
                             // names, so "marble-cove" becomes "marble_cove".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The tools' own lines: what a tool was not given is a usage error, never a folder it makes.
TEST(ToolCommandLine, MissingOrExtraWordsAreUsageErrors) {
    struct Case {
        const char* program;
        const char* args;
        const char* reason;
    };
    const Case cases[] = {
        {MC_ASSETGEN_PROGRAM, "", "one OUT_DIR is needed"},
        {MC_ASSETGEN_PROGRAM, "a b", "one OUT_DIR is needed"},
        {MC_ASSETGEN_PROGRAM, "--contact-sheet", "--contact-sheet needs a value"},
        {MC_LEVELGEN_PROGRAM, "", "one LEVELS_FOLDER is needed"},
        {MC_LEVELGEN_PROGRAM, "--summary out", "--summary takes no folder"},
        {MC_LEVELGEN_PROGRAM, "--show classical 401", "--show needs a mode and a level number"},
        {MC_LEVELCHECK_PROGRAM, "", "the first word is play, summarise, report or check"},
        {MC_LEVELCHECK_PROGRAM, "play classical --seeds 0", "--seeds needs a number"},
        {MC_LEVELCHECK_PROGRAM, "report", "report needs the report's CSV file"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const ProgramRun result =
            runProgram(std::string("timeout 60 '") + c.program + "' " + c.args, dir.path);
        EXPECT_EQ(result.status, 2) << c.program << " " << c.args;
        // The reason may stand anywhere in the message, so a prefix or a usage hint around it does
        // not matter.
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // All cases share one folder, so a stray "a" or "out" made by any of them shows up here.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

TEST(ToolCommandLine, LevelgenShowsALevelWithOptionsAndWordsInAnyOrder) {
    TempDir dir;
    const ProgramRun before = runProgram("'" MC_LEVELGEN_PROGRAM "' --show classical 12", dir.path);
    const ProgramRun after = runProgram("'" MC_LEVELGEN_PROGRAM "' classical 12 --show", dir.path);
    ASSERT_EQ(before.status, 0) << before.err;
    // Without this, two empty outputs would count as equal below.
    EXPECT_FALSE(before.out.empty());
    EXPECT_EQ(after.out, before.out);
}

}  // namespace
