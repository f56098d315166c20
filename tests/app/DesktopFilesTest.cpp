// What the desktop and a packager read besides the program: the AppStream metadata and the manual
// page, held to the program they describe.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/ProgramRun.h"
#include "tests/engine-files/TempDir.h"

namespace {

// A file that can't be opened gives an empty string, so the caller notices it only when its search
// for some text fails.
std::string wholeFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses the metadata afresh for each test, and the fatal assertion in SetUp() keeps the test body
// from running on a file that didn't load. A missing element gives an empty pugixml node whose
// text is empty, so the lookups below fail as a mismatch and don't crash.
class Metainfo : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(document.load_file(MC_METAINFO_FILE)) << MC_METAINFO_FILE; }
    pugi::xml_node component() const { return document.child("component"); }
    pugi::xml_document document;
};

TEST_F(Metainfo, TheNewestReleaseIsTheProjectsVersion) {
    // child() takes the first release in the file, so a new release has to be added at the top of
    // the list.
    const pugi::xml_node newest = component().child("releases").child("release");
    EXPECT_STREQ(newest.attribute("version").value(), MC_PROJECT_VERSION);
}

TEST_F(Metainfo, ItLaunchesTheInstalledDesktopEntryAndProgram) {
    EXPECT_STREQ(component().child("launchable").child_value(), "marble-cove.desktop");
    EXPECT_STREQ(component().child("provides").child("binary").child_value(), "marble-cove");
    EXPECT_TRUE(std::filesystem::is_regular_file(MC_SOURCE_DIR "/app/marble-cove.desktop"));
    // The file must be named after its component id: an id of a.b.c needs a.b.c.metainfo.xml.
    const std::string file = std::filesystem::path(MC_METAINFO_FILE).filename().string();
    EXPECT_EQ(file, std::string(component().child_value("id")) + ".metainfo.xml");
}

TEST_F(Metainfo, EveryScreenshotIsOneOfTheReadmesPictures) {
    int shots = 0;
    for (const pugi::xml_node shot : component().child("screenshots").children("screenshot")) {
        const std::string url = shot.child_value("image");
        // Keeps what follows the last slash, so a URL ending in /shots/menu.png is looked up as
        // menu.png. Without a slash, rfind() gives npos, adding 1 wraps to 0 and the whole text is
        // the name.
        const std::string name = url.substr(url.rfind('/') + 1);
        EXPECT_TRUE(std::filesystem::is_regular_file(MC_SOURCE_DIR "/docs/screenshots/" + name))
            << url;
        ++shots;
    }
    // Without a minimum, a file with no screenshots would skip the loop and pass.
    EXPECT_GE(shots, 2);
}

TEST_F(Metainfo, ItNamesTheControlsAndTheContentRating) {
    std::vector<std::string> controls;
    for (const pugi::xml_node control : component().child("supports").children("control")) {
        controls.push_back(control.child_value());
    }
    // Compares the order as well as the names, so rearranging the controls in the metadata fails
    // too.
    EXPECT_EQ(controls, (std::vector<std::string>{"pointing", "keyboard", "touch", "gamepad"}));
    EXPECT_STREQ(component().child("content_rating").attribute("type").value(), "oars-1.1");
}

// Every option --help lists is in the manual page, and the page names the version.
TEST(ManPage, DescribesEveryOptionOfTheProgram) {
    TempDir dir;
    const ProgramRun help = runProgram("'" MC_GAME_PROGRAM "' --help", dir.path);
    ASSERT_EQ(help.status, 0);
    const std::string page = wholeFile(MC_MAN_PAGE);
    EXPECT_NE(page.find("\"Marble Cove " MC_PROJECT_VERSION "\""), std::string::npos);
    // The captured name stops at the first character that is neither a lower-case letter nor a
    // hyphen, such as the space or comma after an option.
    const std::regex option("--([a-z-]+)");
    int options = 0;
    for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
         it != std::sregex_iterator(); ++it) {
        // The manual source writes its hyphens escaped, so --no-sound has to be searched for as
        // \-\-no\-sound. The search starts at 4, past the two escaped hyphens in front. Each
        // insertion moves the found hyphen to at + 1, so the next search starts at at + 2;
        // starting any earlier would find the same hyphen again and never end.
        std::string roff = "\\-\\-" + (*it)[1].str();
        for (size_t at = roff.find('-', 4); at != std::string::npos; at = roff.find('-', at + 2)) {
            roff.insert(at, "\\");
        }
        EXPECT_NE(page.find(roff), std::string::npos) << (*it)[0] << " as " << roff;
        ++options;
    }
    // Counts matches, so an option that the help mentions twice counts twice. The minimum fails
    // the test if the pattern stops finding options.
    EXPECT_GE(options, 10);
}

}  // namespace
