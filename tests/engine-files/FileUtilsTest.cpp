/*
 * Checks finding, reading and writing files, the choice of the data folder, and the resolving of
 * names found in asset files. FileUtils is a single instance shared by the whole process, so the
 * fixture saves the search paths, starts with none and puts them back. Real files live in two
 * temporary folders that the tests fill. Log lines are collected as well, because some failures
 * are expected to be reported exactly once. Tests that change the writable path or the environment
 * restore these themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "tests/engine-files/TempDir.h"
#include "tests/engine-files/WriteFaults.h"

using reef::FileUtils;
using reef::Value;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths = files().getSearchPaths();
        files().setSearchPaths({});
        // The sink captures this fixture, so TearDown has to reset it before the fixture is
        // destroyed.
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        files().setSearchPaths(savedPaths);
        reef::resetLogSink();
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    TempDir assets;
    TempDir levels;
    std::vector<std::string> savedPaths;
    std::vector<std::string> logLines;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    assets.write("levels/classical/1.txt", "from assets");
    levels.write("levels/classical/1.txt", "from levels");
    levels.write("levels/classical/2.txt", "only in levels");

    files().addSearchPath(assets.path);
    files().addSearchPath(levels.path);
    EXPECT_EQ(files().fullPathForFilename("levels/classical/1.txt"),
              assets.file("levels/classical/1.txt"));
    // The first folder lacks this file, so the search goes on to the second.
    EXPECT_EQ(files().getStringFromFile("levels/classical/2.txt"), "only in levels");

    // Passing true puts the folder in front. It is already listed, so it moves and the list stays
    // at 2. The file looked up above must now come from the other folder, so its earlier result
    // may not be remembered.
    files().addSearchPath(levels.path, true);
    EXPECT_EQ(files().getStringFromFile("levels/classical/1.txt"), "from levels");
    EXPECT_EQ(files().getSearchPaths().size(), 2u);
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersAreNotFound) {
    assets.write("images/menu.png", "png");
    // A folder with a file's name: it exists on disk but must not count as a file.
    std::filesystem::create_directories(assets.file("images/menu.webp"));
    files().addSearchPath(assets.path);

    EXPECT_TRUE(files().isFileExist("images/menu.png"));
    EXPECT_FALSE(files().isFileExist("images/menu.webp"));
    EXPECT_FALSE(files().isFileExist("images/none.png"));
    EXPECT_FALSE(files().isFileExist(""));
    EXPECT_EQ(files().fullPathForFilename("images/none.png"), "");
    EXPECT_EQ(files().getStringFromFile("images/none.png"), "");
    EXPECT_TRUE(files().getDataFromFile("images/none.png").empty());
}

TEST_F(FileUtilsTest, AbsoluteNamesAreTakenAsTheyAre) {
    assets.write("a.txt", "absolute");
    // No search path is set in this test, so the name has to be resolved without one.
    EXPECT_EQ(files().fullPathForFilename(assets.file("a.txt")), assets.file("a.txt"));
    EXPECT_EQ(files().getStringFromFile(assets.file("a.txt")), "absolute");
    EXPECT_EQ(files().fullPathForFilename(assets.file("b.txt")), "");
}

TEST_F(FileUtilsTest, DataIsReadByteForByte) {
    // The explicit length is needed because the first byte is zero, where a plain C string would
    // end. The line ending and the byte 0x1a are ones that a text-mode read on some systems would
    // change or stop at.
    const std::string bytes("\x00\x01\xff\r\n\x1a end", 9);
    assets.write("sounds/bomb.ogg", bytes);
    files().addSearchPath(assets.path);
    const std::vector<uint8_t> data = files().getDataFromFile("sounds/bomb.ogg");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files().getStringFromFile("sounds/bomb.ogg"), bytes);
}

TEST_F(FileUtilsTest, WritingReplacesTheFileAndCreatesFolders) {
    const std::string target = assets.file("deep/folder/records.json");
    ASSERT_TRUE(files().writeStringToFile("first", target));
    EXPECT_EQ(assets.read("deep/folder/records.json"), "first");
    ASSERT_TRUE(files().writeStringToFile("second, longer text", target));
    EXPECT_EQ(assets.read("deep/folder/records.json"), "second, longer text");
    // Empty text is a valid write and must leave an empty file, not the old content.
    ASSERT_TRUE(files().writeStringToFile("", target));
    EXPECT_EQ(assets.read("deep/folder/records.json"), "");
    EXPECT_FALSE(assets.exists("deep/folder/records.json.tmp"));
}

TEST_F(FileUtilsTest, ALeftoverTemporaryFileDoesNotSpoilTheNextWrite) {
    // The name contains this process's id. Ids are used again over time, so a new run can meet the
    // very file that a killed one left; the write has to get past it and leave nothing under that
    // name.
    const std::string leftover = std::string("settings.xml") + reef::FileUtils::TEMPORARY_SUFFIX +
                                 std::to_string(::getpid()) + "-0";
    assets.write(leftover, "half a file from a killed run");
    ASSERT_TRUE(files().writeStringToFile("whole", assets.file("settings.xml")));
    EXPECT_EQ(assets.read("settings.xml"), "whole");
    EXPECT_FALSE(assets.exists(leftover));
}

TEST_F(FileUtilsTest, AFailedWriteLeavesTheOldFile) {
    ASSERT_TRUE(files().writeStringToFile("old", assets.file("settings.xml")));
    {
        // Needs a name so that it lasts to the end of the block. The block lifts the limit again
        // before the file is read and the next write is tried.
        const FileSizeLimit full;
        // Twice the size the limit allows, so the write fails part of the way and not at opening.
        EXPECT_FALSE(files().writeStringToFile(std::string(FileSizeLimit::SMALL_FILE * 2, 'n'),
                                               assets.file("settings.xml")));
    }
    EXPECT_EQ(assets.read("settings.xml"), "old");
    // The failure is reported, and just once.
    EXPECT_EQ(logLines.size(), 1u);

    // A folder standing where the file should be cannot be replaced either.
    std::filesystem::create_directories(assets.file("folder/inside"));
    EXPECT_FALSE(files().writeStringToFile("text", assets.file("folder")));
    EXPECT_TRUE(std::filesystem::is_directory(assets.file("folder/inside")));
    EXPECT_FALSE(assets.exists("folder.tmp"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash) {
    const std::string saved = files().getWritablePath();
    files().setWritablePath(assets.path);
    EXPECT_EQ(files().getWritablePath(), assets.path + "/");
    files().setWritablePath(saved);
    EXPECT_EQ(files().getWritablePath().back(), '/');
}

// One rule for every part of the game that looks for the data folder: the launcher's default
// for --data and the settings file of a game started without one.
TEST_F(FileUtilsTest, DefaultDataFolderFollowsTheXdgRules) {
    // A null pointer stands for a variable that is not set.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG folder wins whatever HOME holds, and its trailing slash is not doubled. An
    // empty or relative one is passed over for HOME, which must be absolute too; "~" is not
    // expanded. With neither, the result is empty and no folder is made up.
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/marble-cove"},
        {"/x/data/", "/home/p", "/x/data/marble-cove"},
        {"/x/data", "relative/home", "/x/data/marble-cove"},
        {nullptr, "/home/p", "/home/p/.local/share/marble-cove"},
        {"", "/home/p", "/home/p/.local/share/marble-cove"},
        {"relative/dir", "/home/p", "/home/p/.local/share/marble-cove"},
        {nullptr, "relative/home", ""},
        {"relative/dir", "~", ""},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reef::FileUtils::defaultDataDir(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(FileUtilsTest, WithoutAnAbsoluteHomeNothingIsWrittenUnasked) {
    const std::string savedWritable = files().getWritablePath();
    // The values are copied into strings before the variables change, because the pointers may not
    // stay valid. The pointers are later used just to tell whether a variable had been set.
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome != nullptr ? savedHome : "";
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const std::string xdg = savedXdg != nullptr ? savedXdg : "";
    ::setenv("HOME", "relative/home", 1);
    ::unsetenv("XDG_DATA_HOME");
    files().setWritablePath("");

    EXPECT_EQ(files().getWritablePath(), "");
    // Drops any settings object made earlier, so the next one starts with the empty path set here.
    reef::UserDefault::destroyInstance();
    reef::UserDefault::setFilePath("");
    EXPECT_EQ(reef::UserDefault::getFilePath(), "");
    reef::UserDefault::getInstance().setIntegerForKey("current_season", 2);
    // With no file path there is nowhere to save, and that has to show as a failed flush.
    EXPECT_FALSE(reef::UserDefault::getInstance().flush());
    // Both names are relative to the working directory. The first would appear if the relative
    // HOME were used, the second if the file name were joined to an empty folder.
    EXPECT_FALSE(std::filesystem::exists("relative"));
    EXPECT_FALSE(std::filesystem::exists("settings.xml"));
    // Done before HOME and the writable path come back, so the unsaved value cannot end up in a
    // real settings file or in a later test.
    reef::UserDefault::destroyInstance();

    savedHome != nullptr ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
    // Needs no other branch: the variable was removed above, which is already right if it had not
    // been set.
    if (savedXdg != nullptr) ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    files().setWritablePath(savedWritable);
}

TEST_F(FileUtilsTest, PropertyListFilesReadThroughSearchPaths) {
    assets.write("fonts/text_en.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                 "<plist version=\"1.0\"><dict>\n"
                 "  <key>combo_label</key><string>Combo</string>\n"
                 "  <key>test</key><string>Hello &amp; welcome</string>\n"
                 "</dict></plist>\n");
    // The tags are never closed. The result must be an empty map, not the part read so far.
    assets.write("effects/broken.plist", "<plist><dict><key>a</key><string>b");
    files().addSearchPath(assets.path);

    const reef::ValueMap text = files().getValueMapFromFile("fonts/text_en.plist");
    // Stops the test here if entries are missing, as at() would throw below.
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text.at("combo_label").asString(), "Combo");
    EXPECT_EQ(text.at("test").asString(), "Hello & welcome");
    EXPECT_TRUE(files().getValueMapFromFile("effects/broken.plist").empty());
    EXPECT_TRUE(files().getValueMapFromFile("effects/missing.plist").empty());
}

}  // namespace

namespace {
struct NamedCase {
    // Folder of the file that contains the name; empty for the top of the assets.
    const char* folder;
    const char* name;
    const char* resolved;  // "" when refused
};
}  // namespace

// What an asset file names is looked up inside the assets, never beside or above them.
TEST_F(FileUtilsTest, NamesReadFromAssetFilesStayInsideTheAssets) {
    // Climbing is allowed as long as the result stays inside: from images/, "../fonts/page.png"
    // gives fonts/page.png, but "../../x" goes one level too far. Absolute names are refused, and
    // so are names that lead to a folder rather than a file, such as "..", "." or an empty one.
    const NamedCase cases[] = {
        {"images/", "sheet.png", "images/sheet.png"},
        {"images/", "./sub/../sheet.png", "images/sheet.png"},
        {"images/", "../fonts/page.png", "fonts/page.png"},
        {"", "effects/fire.png", "effects/fire.png"},
        {"images/", "../../x", ""},
        {"", "../x", ""},
        {"", "effects/../../x", ""},
        {"images/", "/etc/passwd", ""},
        {"", "/etc/passwd", ""},
        {"images/", "", ""},
        {"images/", "..", ""},
        {"images/", ".", ""},
        // A file opened by its full path keeps what it names inside its own folder.
        {"/data/game/images/", "sheet.png", "/data/game/images/sheet.png"},
        {"/data/game/images/", "../secret.png", ""},
    };
    for (const NamedCase& c : cases) {
        logLines.clear();
        EXPECT_EQ(FileUtils::assetNamedIn("images/sheet.plist", c.folder, c.name), c.resolved)
            << c.folder << " + " << c.name;
        // Each refusal writes exactly one line and each accepted name none, which is why the lines
        // are cleared for every row.
        EXPECT_EQ(logLines.size(), *c.resolved == '\0' ? 1u : 0u) << c.name;
    }
    logLines.clear();
    // The length of 3 keeps the zero byte inside the name. System calls would end the name there
    // and open something else than was checked, so it is refused.
    EXPECT_EQ(FileUtils::assetNamedIn("effects/spark.plist", "", std::string("a\0b", 3)), "");
    EXPECT_EQ(FileUtils::assetNamedIn("effects/spark.plist", "", "../../etc/passwd"), "");
    ASSERT_EQ(logLines.size(), 2u);
    // The first argument serves the message: it tells which asset file held the bad name.
    EXPECT_EQ(logLines[1],
              "[FileUtils] effects/spark.plist names \"../../etc/passwd\", which is not inside the "
              "assets: it is not opened");
}
