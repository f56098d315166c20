/*
 * Runs argument lists through LauncherOptions::parse and checks the fields that result, or the
 * one-line reason when a list is refused. Refused lists go through the parameterised
 * LauncherOptionsBad test, which also checks that the options passed in stay as they were. The log
 * level is a separate step: it is worked out from the parsed options and an environment value that
 * the caller hands in, so these tests never change the real environment.
 */
#include <gtest/gtest.h>

#include "app/LauncherOptions.h"

namespace {

std::vector<std::string> words(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(LauncherOptions, NoArgumentsPlaysInAWindowUntilTheGameEnds) {
    LauncherOptions options;
    std::string error;
    ASSERT_TRUE(LauncherOptions::parse({}, options, error)) << error;
    EXPECT_FALSE(options.headless);
    // 0 means that no frame count was given. It cannot be mistaken for a given one, because
    // `--frames 0` is refused.
    EXPECT_EQ(options.frames, 0);
    EXPECT_TRUE(options.assetsDir.empty());
    EXPECT_TRUE(options.dataDir.empty());
    EXPECT_TRUE(options.screenshots.empty());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.verbose);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
}

TEST(LauncherOptions, EveryOptionIsRead) {
    LauncherOptions options;
    std::string error;
    // A value may be the next word or follow an '=' sign. A repeated --screenshot adds a picture
    // instead of replacing the first, and their order is kept. 4294967295 is the largest seed that
    // fits in 32 bits; the table of bad lines has the number after it.
    ASSERT_TRUE(
        LauncherOptions::parse(words({"--assets", "/a", "--data=/d", "--headless", "--frames",
                                      "120", "--screenshot", "out.png", "--screenshot=early.png@30",
                                      "--input", "taps.txt", "--seed", "4294967295", "--verbose"}),
                               options, error))
        << error;
    EXPECT_EQ(options.assetsDir, "/a");
    EXPECT_EQ(options.dataDir, "/d");
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[0].path, "out.png");
    EXPECT_EQ(options.screenshots[0].frame, LauncherOptions::LAST_FRAME);
    EXPECT_EQ(options.screenshots[1].path, "early.png");
    EXPECT_EQ(options.screenshots[1].frame, 30);
    EXPECT_EQ(options.inputFile, "taps.txt");
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(*options.seed, 4294967295u);
    EXPECT_TRUE(options.verbose);
}

// What follows the '@' here is `home/a.png`, not a number, so the whole word stays the path and
// the frame falls back to LAST_FRAME. In `early.png@30` the same sign splits off frame 30.
TEST(LauncherOptions, AnAtWithoutAFrameNumberIsPartOfTheFileName) {
    LauncherOptions options;
    std::string error;
    ASSERT_TRUE(
        LauncherOptions::parse(words({"--screenshot", "shots@home/a.png"}), options, error));
    EXPECT_EQ(options.screenshots[0].path, "shots@home/a.png");
    EXPECT_EQ(options.screenshots[0].frame, LauncherOptions::LAST_FRAME);
}

// `--hel` is taken for --help because it can be completed in one way only. `--s` is refused
// further down: it could begin --screenshot or --seed.
TEST(LauncherOptions, HelpAndVersionAreAskedFor) {
    for (const char* flag : {"--help", "-h", "--hel"}) {
        LauncherOptions options;
        std::string error;
        ASSERT_TRUE(LauncherOptions::parse(words({flag}), options, error));
        EXPECT_TRUE(options.help) << flag;
        EXPECT_FALSE(options.version) << flag;
    }
    LauncherOptions options;
    std::string error;
    ASSERT_TRUE(LauncherOptions::parse(words({"--version"}), options, error));
    EXPECT_TRUE(options.version);
    EXPECT_FALSE(options.help);
    for (const char* option : {"--screenshot FILE", "--verbose", "--version", "--help"}) {
        EXPECT_NE(LauncherOptions::usage().find(option), std::string::npos) << option;
    }
}

TEST(LauncherOptions, TheLogLevelComesFromVerboseThenTheEnvironment) {
    struct Case {
        bool verbose;
        const char* environment;
        reef::LogLevel expected;
        const char* unknown;
    };
    // --verbose wins over the environment, so true with "warning" gives DEBUG. A word that is not
    // a level gives INFO and is handed back through `unknown`, which lets the caller report it.
    const Case cases[] = {
        {false, nullptr, reef::LogLevel::INFO, ""},
        {false, "", reef::LogLevel::INFO, ""},
        {false, "debug", reef::LogLevel::DEBUG, ""},
        {false, "warning", reef::LogLevel::WARNING, ""},
        {true, "warning", reef::LogLevel::DEBUG, ""},
        {false, "chatty", reef::LogLevel::INFO, "chatty"},
    };
    for (const Case& c : cases) {
        LauncherOptions options;
        options.verbose = c.verbose;
        std::string unknown;
        // A null pointer must not be streamed as a C string, so the unset case prints a word of
        // its own.
        EXPECT_EQ(options.logLevel(c.environment, unknown), c.expected)
            << c.verbose << " " << (c.environment ? c.environment : "(unset)");
        EXPECT_EQ(unknown, c.unknown);
    }
}

struct BadLine {
    std::vector<std::string> args;
    const char* reason;
};

// Prints the command line itself when a row fails, since two rows may share one reason.
void PrintTo(const BadLine& c, std::ostream* os) {
    for (const std::string& arg : c.args) *os << arg << ' ';
}

class LauncherOptionsBad : public testing::TestWithParam<BadLine> {};

TEST_P(LauncherOptionsBad, IsRejectedWithOneLineSayingWhy) {
    LauncherOptions options;
    // 7 differs from the default and from the counts in the table. In a row such as `--frames 10
    // --screenshot a.png@11` the count itself is valid, so finding 7 afterwards shows that nothing
    // was stored before the whole line had passed.
    options.frames = 7;
    std::string error;
    EXPECT_FALSE(LauncherOptions::parse(GetParam().args, options, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(options.frames, 7);  // untouched
}

// The last two rows make the same mistake in both orders: a screenshot's frame can be compared
// with --frames only after all the words are read. 99999999999 does not fit in a 32-bit int and
// must be refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Lines, LauncherOptionsBad,
    testing::Values(
        BadLine{words({"--fullscreen"}), "unknown option '--fullscreen'"},
        BadLine{words({"level1.txt"}), "unexpected argument 'level1.txt'"},
        BadLine{words({"-x"}), "unknown option '-x'"},
        BadLine{words({"--s", "5"}), "unknown option '--s'"},
        BadLine{words({"--verbose=yes"}), "--verbose takes no value"},
        BadLine{words({"--frames"}), "--frames needs a value"},
        BadLine{words({"--frames", "0"}), "not a whole number from 1"},
        BadLine{words({"--frames", "-3"}), "not a whole number from 1"},
        BadLine{words({"--frames", "12x"}), "not a whole number from 1"},
        BadLine{words({"--frames", "99999999999"}), "not a whole number from 1"},
        BadLine{words({"--seed", "-1"}), "--seed"},
        BadLine{words({"--seed", "4294967296"}), "--seed"},
        BadLine{words({"--assets="}), "--assets needs a value"},
        BadLine{words({"--headless=yes"}), "--headless takes no value"},
        BadLine{words({"--screenshot", "a.png@0"}), "not a whole number from 1"},
        BadLine{words({"--screenshot", "@5"}), "needs a file name"},
        BadLine{words({"--frames", "10", "--screenshot", "a.png@11"}), "after the last frame 10"},
        BadLine{words({"--screenshot", "a.png@11", "--frames", "10"}), "after the last frame 10"}));

}  // namespace
