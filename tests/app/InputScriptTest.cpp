/*
 * Feeds small text scripts to InputScript::parse and InputScript::load and checks the events that
 * come out, or the error text when a script is refused. Accepted scripts are compared event by
 * event with a table, in the order the parser emits them. Malformed lines run through the
 * parameterised InputScriptBad test, one row per mistake, and their errors must begin with the
 * source name and line number. Other tests cover the size limits and files on disk. The tests
 * share no state: each builds its own script and error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/InputScript.h"

namespace {

using Kinds = InputScript::Kinds;

// A '#' starts a comment on a line of its own or after an event, blank lines yield nothing and
// leading spaces are skipped. The ten lines hold eight events, yet nine come out, because the tap
// yields a press and a release.
TEST(InputScript, ReadsEveryEventWithCommentsAndBlankLines) {
    const std::string text =
        "# a scripted visit\n"
        "\n"
        "60 tap 320 560\n"
        "90 down 100 300   # finger on the board\n"
        "91 move 150.5 320\n"
        "92 up 150.5 320\n"
        "  95 down 0 0 2\n"
        "95 cancel 640 1136 2\n"
        "120 back\n"
        "121 quit\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, "visit.txt", script, error)) << error;
    struct Expected {
        int frame;
        Kinds kind;
        float x, y;
        int id;
    };
    // The tap of frame 60 goes down at 60 and lifts at 61 on the same point. The touch id is 0
    // when left out; the two lines of frame 95 give it as 2. The points 0,0 and 640,1136 are both
    // accepted, so the coordinate ranges include their ends.
    const Expected expected[] = {
        {60, Kinds::TOUCH_DOWN, 320, 560, 0},
        {61, Kinds::TOUCH_UP, 320, 560, 0},
        {90, Kinds::TOUCH_DOWN, 100, 300, 0},
        {91, Kinds::TOUCH_MOVE, 150.5f, 320, 0},
        {92, Kinds::TOUCH_UP, 150.5f, 320, 0},
        {95, Kinds::TOUCH_DOWN, 0, 0, 2},
        {95, Kinds::TOUCH_CANCEL, 640, 1136, 2},
        {120, Kinds::BACK, 0, 0, 0},
        {121, Kinds::QUIT, 0, 0, 0},
    };
    // Fatal on purpose: the loop below indexes events() up to the table's length and would read
    // past the end of a shorter result.
    ASSERT_EQ(script.events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const InputScript::Event& event = script.events()[i];
        EXPECT_EQ(event.frame, expected[i].frame) << i;
        EXPECT_EQ(event.kind, expected[i].kind) << i;
        // Exact float comparison is fine here, since 150.5 has an exact binary form.
        EXPECT_EQ(event.x, expected[i].x) << i;
        EXPECT_EQ(event.y, expected[i].y) << i;
        EXPECT_EQ(event.touchId, expected[i].id) << i;
    }
    EXPECT_EQ(script.lastFrame(), 121);
}

// The tap of frame 5 lifts on frame 6, where the next line puts the same finger 0 down again. The
// release must be listed first: the other way round, finger 0 would go down while it is still
// down, which parse refuses in the table of bad scripts.
TEST(InputScript, TapLiftsOnTheNextFrameBeforeLaterLinesOfThatFrame) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("5 tap 10 10\n6 down 20 20\n", "s", script, error)) << error;
    ASSERT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.events()[1].kind, Kinds::TOUCH_UP);
    EXPECT_EQ(script.events()[1].frame, 6);
    EXPECT_EQ(script.events()[2].kind, Kinds::TOUCH_DOWN);
}

// A script of comments and blank lines is valid, not an error. Its lastFrame() is 0, which no
// event can have because frames are accepted only from 1.
TEST(InputScript, EmptyScriptHasNoEvents) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("# nothing\n\n", "s", script, error));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(script.lastFrame(), 0);
}

// One refused script: `where` must be the very start of the error, while `reason` may stand
// anywhere in it.
struct BadScript {
    const char* text;
    const char* where;
    const char* reason;
};

// GoogleTest finds this overload through the namespace of BadScript and uses it to print the
// parameter, so a failing row is named by its reason.
void PrintTo(const BadScript& c, std::ostream* os) {
    *os << c.reason;
}

class InputScriptBad : public testing::TestWithParam<BadScript> {};

// A good one-event script is parsed into the same object first, so that the failing parse has
// something it could damage. One event left afterwards shows that the result is replaced only on
// success.
TEST_P(InputScriptBad, IsRejectedWithItsLineNumber) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse("1 back\n", "old.txt", script, error));
    EXPECT_FALSE(InputScript::parse(GetParam().text, "taps.txt", script, error));
    // With a start position of 0, rfind can match only at index 0, which makes this a starts-with
    // check.
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(script.events().size(), 1u);  // the old script is kept
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptBad,
    testing::Values(BadScript{"1 back\n2 jump 1 1\n", "taps.txt:2:", "unknown event 'jump'"},
                    BadScript{"x down 1 1\n", "taps.txt:1:", "frame 'x'"},
                    BadScript{"0 back\n", "taps.txt:1:", "from 1"},
                    BadScript{"-4 back\n", "taps.txt:1:", "from 1"},
                    BadScript{"2147483647 tap 1 1\n", "taps.txt:1:", "from 1 to 100000000"},
                    BadScript{"7\n", "taps.txt:1:", "missing event"},
                    BadScript{"1 down 1\n", "taps.txt:1:", "needs X Y"},
                    BadScript{"1 down 1 2 3 4\n", "taps.txt:1:", "needs X Y"},
                    BadScript{"1 back now\n", "taps.txt:1:", "takes no arguments"},
                    BadScript{"1 down 641 2\n", "taps.txt:1:", "x '641'"},
                    BadScript{"1 down 1 -2\n", "taps.txt:1:", "y '-2'"},
                    BadScript{"1 down nan 2\n", "taps.txt:1:", "x 'nan'"},
                    BadScript{"1 down 1 2 10\n", "taps.txt:1:", "touch id '10'"},
                    BadScript{"\n\n9 back\n3 back\n", "taps.txt:4:", "frame 3 comes after frame 9"},
                    BadScript{"1 down 1 1\n2 down 2 2\n",
                              "taps.txt:2:", "finger 0 is already down"},
                    BadScript{"1 move 1 1\n", "taps.txt:1:", "finger 0 is not down"},
                    BadScript{"1 down 1 1 4\n2 up 1 1\n", "taps.txt:2:", "finger 0 is not down"},
                    BadScript{"1 tap 1 1\n2 up 1 1\n", "taps.txt:2:", "finger 0 is not down"},
                    BadScript{"1 key\n", "taps.txt:1:", "'key' needs one argument"},
                    BadScript{"1 key f12\n", "taps.txt:1:", "unknown key 'f12'"},
                    BadScript{"1 key shift+\n", "taps.txt:1:", "unknown key 'shift+'"},
                    BadScript{"1 keydown left right\n", "taps.txt:1:", "needs one argument"},
                    BadScript{"1 pad z\n", "taps.txt:1:", "unknown pad button 'z'"},
                    BadScript{"1 stick 1.5\n", "taps.txt:1:", "stick '1.5'"},
                    BadScript{"1 focus away\n", "taps.txt:1:", "'lost' or 'gained'"}));

// A `key` or `pad` line yields its press and release on the same frame, unlike a tap, whose
// release waits for the next one. Eight lines therefore become eleven events.
TEST(InputScript, ReadsKeysPadsAndFocus) {
    const std::string text =
        "10 key shift+left\n"
        "11 keydown right\n"
        "12 keyup right\n"
        "13 key alt+ctrl+enter\n"
        "14 pad a\n"
        "15 stick -0.5\n"
        "16 focus lost\n"
        "17 focus gained\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::parse(text, "keys.txt", script, error)) << error;
    struct Expected {
        int frame;
        Kinds kind;
        reef::KeyCode key;
        int32_t modifiers;
        reef::ControllerButtons button;
        float stick;
    };
    using reef::ControllerButtons;
    using reef::KeyCode;
    // Fields that a kind of event does not use are expected at their neutral values, so a key,
    // modifier or button left over from an earlier line would show up here.
    const Expected expected[] = {
        {10, Kinds::KEY_DOWN, KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT,
         ControllerButtons::NONE, 0},
        {10, Kinds::KEY_UP, KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT, ControllerButtons::NONE,
         0},
        {11, Kinds::KEY_DOWN, KeyCode::KEY_RIGHT_ARROW, 0, ControllerButtons::NONE, 0},
        {12, Kinds::KEY_UP, KeyCode::KEY_RIGHT_ARROW, 0, ControllerButtons::NONE, 0},
        {13, Kinds::KEY_DOWN, KeyCode::KEY_ENTER, reef::MODIFIER_ALT | reef::MODIFIER_CTRL,
         ControllerButtons::NONE, 0},
        {13, Kinds::KEY_UP, KeyCode::KEY_ENTER, reef::MODIFIER_ALT | reef::MODIFIER_CTRL,
         ControllerButtons::NONE, 0},
        {14, Kinds::PAD_DOWN, KeyCode::KEY_NONE, 0, ControllerButtons::A, 0},
        {14, Kinds::PAD_UP, KeyCode::KEY_NONE, 0, ControllerButtons::A, 0},
        {15, Kinds::STICK, KeyCode::KEY_NONE, 0, ControllerButtons::NONE, -0.5f},
        {16, Kinds::FOCUS_LOST, KeyCode::KEY_NONE, 0, ControllerButtons::NONE, 0},
        {17, Kinds::FOCUS_GAINED, KeyCode::KEY_NONE, 0, ControllerButtons::NONE, 0},
    };
    ASSERT_EQ(script.events().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const InputScript::Event& event = script.events()[i];
        EXPECT_EQ(event.frame, expected[i].frame) << i;
        EXPECT_EQ(event.kind, expected[i].kind) << i;
        EXPECT_EQ(event.key, expected[i].key) << i;
        EXPECT_EQ(event.modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(event.button, expected[i].button) << i;
        EXPECT_EQ(event.stick, expected[i].stick) << i;
    }
}

// A runaway input (a device, a log, one endless line) is refused with a short message.
TEST(InputScript, OverlongScriptsLinesAndWordsAreRefusedBriefly) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // A thousand digits stay within the 1024 characters allowed for a line, even with the words
    // around them, so the word itself is what gets refused.
    const std::string longWord(1000, '7');
    // The line of spaces shows that the length limit holds even where a shorter line would count
    // as blank. The last case is nothing but empty lines, so only the total size can refuse it,
    // and its error carries no line number.
    const Case cases[] = {
        {"1 back\n" + std::string(InputScript::MAX_LINE_LENGTH + 1, ' ') + "\n",
         "taps.txt:2: line longer than 1024 characters"},
        {"1 down " + longWord + " 5\n", "taps.txt:1: x '777777777777777777777777...'"},
        {"1 " + longWord + "\n", "taps.txt:1: unknown event '777777777777777777777777...'"},
        {longWord + " back\n", "taps.txt:1: frame '777777777777777777777777...'"},
        {"1 key " + longWord + "\n", "taps.txt:1: unknown key '777777777777777777777777...'"},
        {"1 pad " + longWord + "\n",
         "taps.txt:1: unknown pad button '777777777777777777777777...'"},
        {"1 stick " + longWord + "\n", "taps.txt:1: stick '777777777777777777777777...'"},
        {"1 focus " + longWord + "\n",
         "taps.txt:1: focus is 'lost' or 'gained', not '777777777777777777777777...'"},
        {std::string(InputScript::MAX_SCRIPT_BYTES + 1, '\n'),
         "taps.txt: the input script is larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "taps.txt", script, error));
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error.substr(0, 200);
        // The words have 1000 characters, so an error below 120 shows that the input was cut and
        // not echoed in full.
        EXPECT_LT(error.size(), 120u);
    }
}

// /dev/zero never reaches an end of file, so this test finishes only because load stops reading
// once the size limit is passed.
TEST(InputScript, AnEndlessFileIsRefusedWithoutReadingItAll) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::load("/dev/zero", script, error));
    EXPECT_EQ(error, "/dev/zero: the input script is larger than 16 MiB");
}

// A directory must fail like a missing file. On Linux it can be opened for reading and fails only
// at the read, so checking the open alone would not catch it.
TEST(InputScript, UnreadableFileIsAnError) {
    const auto dir =
        std::filesystem::path(testing::TempDir()) / ("input_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::load((dir / "missing.txt").string(), script, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(InputScript::load(dir.string(), script, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // load opens it.
    std::ofstream(dir / "good.txt") << "3 tap 100 100\n";
    ASSERT_TRUE(InputScript::load((dir / "good.txt").string(), script, error)) << error;
    // The tap of frame 3 lifts on frame 4, and that release counts as the last event.
    EXPECT_EQ(script.lastFrame(), 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
