/*
 * Checks the settings store against files in a temporary folder: typed reads with defaults, writes
 * that wait for flush(), broken files that are moved aside, and saves that fail or are killed
 * halfway. The store is one instance per process, so the fixture destroys it and sets its path
 * around each test. restart() replaces the instance with one that has only the file to go by,
 * which shows what was really saved. A store reference taken before restart() must not be used
 * after it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "tests/engine-files/TempDir.h"
#include "tests/engine-files/WriteFaults.h"

using reef::UserDefault;

namespace {

// GoogleTest builds a new fixture, and so a new folder, for each test. TearDown() runs before the
// members are destroyed, so the store is gone before its folder is.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old instance goes first, so the next getInstance() loads from the new path instead
        // of keeping an earlier test's values.
        UserDefault::destroyInstance();
        UserDefault::setFilePath(dir.file("settings.xml"));
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setFilePath("");
        // The sink captures `this`; left in place, it would write to a destroyed vector.
        reef::resetLogSink();
    }
    // What the next launch of the game would read.
    UserDefault& restart() {
        // Changes that were not flushed are lost here, not saved.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    TempDir dir;
    std::vector<std::string> logLines;
};

TEST_F(UserDefaultTest, EmptyStoreAnswersTheCallersDefaults) {
    UserDefault& store = UserDefault::getInstance();
    EXPECT_TRUE(store.getBoolForKey("sound_switch", true));
    // The read above passed true as its default, and this one still gives false: a default is
    // returned but not stored.
    EXPECT_FALSE(store.getBoolForKey("sound_switch"));
    EXPECT_EQ(store.getIntegerForKey("max_puzzle_season", 1), 1);
    EXPECT_EQ(store.getIntegerForKey("max_puzzle_season"), 0);
    EXPECT_FLOAT_EQ(store.getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("ratio", 2.25), 2.25);
    EXPECT_EQ(store.getStringForKey("achivement_puzzle", "none"), "none");
    EXPECT_EQ(store.getStringForKey("achivement_puzzle"), "");
    // Reading alone must not create the file.
    EXPECT_FALSE(dir.exists("settings.xml"));
}

TEST_F(UserDefaultTest, EveryTypeSurvivesARestartAfterFlush) {
    UserDefault& store = UserDefault::getInstance();
    store.setBoolForKey("sound_switch", false);
    store.setIntegerForKey("shoot_bubble_count", -123456789);
    // 3000000000 is above INT_MAX and becomes -1294967296 as an int. That negative number is what
    // gets saved, and the cast back to unsigned below restores the score.
    store.setIntegerForKey("arcade_best_score", static_cast<int>(3000000000u));
    store.setFloatForKey("volume", 0.1f);
    store.setDoubleForKey("ratio", 1.0 / 3.0);
    store.setStringForKey("achivement_classical", "[{\"id\":1,\"score\":5,\"stars\":3}]\n");
    ASSERT_TRUE(store.flush());

    UserDefault& reloaded = restart();
    EXPECT_FALSE(reloaded.getBoolForKey("sound_switch", true));
    EXPECT_EQ(reloaded.getIntegerForKey("shoot_bubble_count"), -123456789);
    EXPECT_EQ(static_cast<unsigned>(reloaded.getIntegerForKey("arcade_best_score")), 3000000000u);
    // Exact comparison on purpose: the saved text must carry enough digits to give back the same
    // float and, below, the same double.
    EXPECT_EQ(reloaded.getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(reloaded.getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(reloaded.getStringForKey("achivement_classical"),
              "[{\"id\":1,\"score\":5,\"stars\":3}]\n");
}

TEST_F(UserDefaultTest, WritesReachTheFileOnlyOnFlush) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("kept", 1);
    ASSERT_TRUE(store.flush());
    store.setIntegerForKey("kept", 2);
    // Neither this nor the second value of "kept" is flushed, so the file still holds only kept =
    // 1.
    store.setIntegerForKey("lost", 3);

    UserDefault& reloaded = restart();
    EXPECT_EQ(reloaded.getIntegerForKey("kept"), 1);
    EXPECT_FALSE(reloaded.hasKey("lost"));
}

// Each text serves as key and as value, so escaping must work in an attribute and in element text.
// XML parsers turn a raw line break in an attribute into a space and "\r\n" in text into "\n", so
// such characters survive only if they are written as character references.
TEST_F(UserDefaultTest, KeysAndStringsWithAnyCharactersRoundTrip) {
    const std::vector<std::string> texts = {
        "plain",
        "with space",
        "  leading and trailing  ",
        "   ",
        "<entry key=\"x\">&amp;</entry>",
        "quote\" apostrophe' ampersand& less< greater>",
        "line\nbreak\r\nand\ttab",
        "\xE6\x98\x9F\xE6\x98\x9F stars",
        "max_classical_level_%d",
        "]]> end of cdata",
    };
    UserDefault& store = UserDefault::getInstance();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        store.setStringForKey(texts[i], texts[i]);
        store.setIntegerForKey("n" + texts[i], static_cast<int>(i));
    }
    store.setStringForKey("empty", "");
    ASSERT_TRUE(store.flush());

    UserDefault& reloaded = restart();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        EXPECT_EQ(reloaded.getStringForKey(texts[i], "missing"), texts[i]);
        EXPECT_EQ(reloaded.getIntegerForKey("n" + texts[i], -1), static_cast<int>(i));
    }
    // A stored empty string counts as present, so the caller's default "missing" must not replace
    // it.
    EXPECT_TRUE(reloaded.hasKey("empty"));
    EXPECT_EQ(reloaded.getStringForKey("empty", "missing"), "");
}

TEST_F(UserDefaultTest, AValueCanBeReadAsAnotherType) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("count", 42);
    store.setStringForKey("word", "not a number");
    store.setDoubleForKey("real", 7.75);
    EXPECT_EQ(store.getStringForKey("count"), "42");
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("count"), 42.0);
    EXPECT_TRUE(store.getBoolForKey("count"));
    // 7.75 loses its fraction and is not rounded to 8.
    EXPECT_EQ(store.getIntegerForKey("real"), 7);
    // Text that is not a number counts as having no value of that type, so the caller's default of
    // 9 comes back.
    EXPECT_EQ(store.getIntegerForKey("word", 9), 9);
    EXPECT_TRUE(store.getBoolForKey("word", true));
}

TEST_F(UserDefaultTest, EntriesWrittenByHandAreRead) {
    // One entry has an unknown type and one has no key. Neither may make the store reject the file
    // or lose the entries around it.
    dir.write("settings.xml",
              "<?xml version=\"1.0\"?>\n<settings>\n"
              "  <entry key=\"sound_switch\" type=\"bool\">false</entry>\n"
              "  <entry key=\"max_puzzle_season\" type=\"int\">3</entry>\n"
              "  <entry key=\"future\" type=\"colour\">#ff00ff</entry>\n"
              "  <entry type=\"int\">5</entry>\n"
              "</settings>\n");
    UserDefault& store = UserDefault::getInstance();
    EXPECT_FALSE(store.getBoolForKey("sound_switch", true));
    EXPECT_EQ(store.getIntegerForKey("max_puzzle_season", 1), 3);

    // An entry of a type this version does not know is kept through a rewrite.
    store.setIntegerForKey("max_puzzle_season", 4);
    ASSERT_TRUE(store.flush());
    // The search text runs from the type attribute to the closing tag, so it also expects `type`
    // to be written as the last attribute.
    EXPECT_NE(dir.read("settings.xml").find("type=\"colour\">#ff00ff<"), std::string::npos);
}

struct BrokenFile {
    const char* name;
    std::string text;
};

void PrintTo(const BrokenFile& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class UserDefaultBrokenFileTest : public UserDefaultTest,
                                  public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(UserDefaultBrokenFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    const std::string& text = GetParam().text;
    dir.write("settings.xml", text);

    // Getting the instance loads the file, and that is when the broken one is renamed. The checks
    // below expect a move, not a copy, with the content unchanged.
    UserDefault& store = UserDefault::getInstance();
    EXPECT_EQ(store.getIntegerForKey("shoot_bubble_count", -1), -1);
    EXPECT_FALSE(dir.exists("settings.xml"));
    ASSERT_TRUE(dir.exists("settings.xml.broken-1"));
    EXPECT_EQ(dir.read("settings.xml.broken-1"), text);
    EXPECT_FALSE(logLines.empty());

    store.setIntegerForKey("shoot_bubble_count", 8);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(restart().getIntegerForKey("shoot_bubble_count"), 8);
    // A later successful save must leave the file that was put aside as it was.
    EXPECT_EQ(dir.read("settings.xml.broken-1"), text);
}

// A file of zero length counts as broken too. "Truncated" holds a complete entry with 12, but the
// test expects -1: nothing is salvaged from a damaged file. "OtherRoot" is well-formed and is
// refused for its root element.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultBrokenFileTest,
    ::testing::Values(
        BrokenFile{"Empty", ""}, BrokenFile{"Garbage", "\x01\x02 not xml at all"},
        BrokenFile{"Truncated",
                   "<?xml version=\"1.0\"?>\n<settings>\n  <entry key=\"shoot_bubble_count\" "
                   "type=\"int\">12</entry>\n  <entry key=\"cur"},
        BrokenFile{"OtherRoot",
                   "<preferences><entry key=\"a\" type=\"int\">1</entry></preferences>"},
        BrokenFile{"Json", "{\"shoot_bubble_count\": 3}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDefaultTest, EachBrokenFileGetsItsOwnAsideName) {
    dir.write("settings.xml", "first broken");
    // Called only for its side effect of loading the file and moving it aside, which frees the
    // name for the second one.
    UserDefault::getInstance();
    dir.write("settings.xml", "second broken");
    restart();
    EXPECT_EQ(dir.read("settings.xml.broken-1"), "first broken");
    EXPECT_EQ(dir.read("settings.xml.broken-2"), "second broken");
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFileAndReportsFalse) {
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("max_classical_season", 2);
    ASSERT_TRUE(store.flush());
    const std::string before = dir.read("settings.xml");

    store.setIntegerForKey("max_classical_season", 3);
    // Cleared so that the check below sees only what the failed flush logs.
    logLines.clear();
    {
        // A file size limit makes every write fail, even for root.
        const FileSizeLimit full;
        // The limit ends with this block, so the later reads and the second flush run without it.
        EXPECT_FALSE(store.flush());
    }
    EXPECT_FALSE(logLines.empty());
    EXPECT_EQ(dir.read("settings.xml"), before);
    // The failed save leaves the new value in memory.
    EXPECT_EQ(store.getIntegerForKey("max_classical_season"), 3);

    // No setter is called in between, so the store must still know that it has unsaved changes and
    // write the 3 now.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(restart().getIntegerForKey("max_classical_season"), 3);
}

TEST_F(UserDefaultTest, AMissingFolderIsCreatedOnFlush) {
    // SetUp() has already set a path; the instance is dropped again so that the next one uses the
    // nested path. Two folder levels are missing there.
    UserDefault::destroyInstance();
    UserDefault::setFilePath(dir.file("data/marble-cove/settings.xml"));
    UserDefault::getInstance().setBoolForKey("sound_switch", false);
    ASSERT_TRUE(UserDefault::getInstance().flush());
    EXPECT_FALSE(restart().getBoolForKey("sound_switch", true));
}

TEST_F(UserDefaultTest, WithoutAPathTheFileLivesInTheDesktopsDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved != nullptr ? saved : "";
    const std::string savedWritable = reef::FileUtils::getInstance().getWritablePath();
    ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    reef::FileUtils::getInstance().setWritablePath("");
    UserDefault::destroyInstance();
    UserDefault::setFilePath("");

    EXPECT_EQ(UserDefault::getFilePath(), dir.file("marble-cove/settings.xml"));
    UserDefault::getInstance().setIntegerForKey("current_season", 2);
    // EXPECT and not ASSERT: an early return would skip the restoring code below and leave the
    // changed environment to later tests.
    EXPECT_TRUE(UserDefault::getInstance().flush());
    EXPECT_TRUE(dir.exists("marble-cove/settings.xml"));

    UserDefault::destroyInstance();
    reef::FileUtils::getInstance().setWritablePath(savedWritable);
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

// Both generations fill every key with their own number, so a torn file would mix them.
void writeGenerations(const std::string& path) {
    // fork() copies the parent's store into the child, so the child drops it and loads the file
    // afresh.
    UserDefault::destroyInstance();
    UserDefault::setFilePath(path);
    UserDefault& store = UserDefault::getInstance();
    // The loop has no exit; the parent ends it with SIGKILL.
    for (int generation = 1;; ++generation) {
        for (int key = 0; key < 200; ++key) {
            store.setIntegerForKey("key_" + std::to_string(key), generation);
        }
        // The padding runs from 0 to 3072 characters: generation 6 has 3072, generation 7 none and
        // generation 8 has 512. The file thus grows and shrinks between saves, and leftovers of a
        // longer one would show.
        store.setStringForKey("padding",
                              std::string(static_cast<std::size_t>(generation % 7) * 512, 'x'));
        store.flush();
    }
}

TEST_F(UserDefaultTest, AKillDuringFlushLeavesTheOldOrTheNewState) {
    const std::string path = dir.file("settings.xml");
    // The wait before the kill varies between 2000 and 21999 microseconds, to hit different
    // moments of a save. Attempt 3 waits 2000 + 23757 % 20000 = 5757.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not return into the test: it would run the fixture's cleanup and delete
        // the folder that the parent still uses.
        if (child == 0) {
            writeGenerations(path);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(2000 + (attempt * 7919) % 20000));
        ::kill(child, SIGKILL);
        // Waiting for the child makes sure that it has stopped writing before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);

        UserDefault& store = restart();
        SCOPED_TRACE(attempt);
        ASSERT_FALSE(dir.exists("settings.xml.broken-1"));
        // 0 is a valid result: a child killed before the first save leaves no file, and then each
        // key reads as 0. Otherwise all 200 keys must carry the same generation.
        const int generation = store.getIntegerForKey("key_0", 0);
        for (int key = 1; key < 200; ++key) {
            ASSERT_EQ(store.getIntegerForKey("key_" + std::to_string(key), 0), generation);
        }
    }
}

}  // namespace
