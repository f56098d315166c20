#include <gtest/gtest.h>

#include <set>

#include "tests/assetgen/AssetFiles.h"
#include "tests/assetgen/AssetManifest.h"
#include "tests/assetgen/SourceNames.h"

namespace {

namespace fs = std::filesystem;
using assetfiles::assetsDir;

// The names are read from the game's sources as they stand, so a picture the code asks for
// under a name the generator does not draw is found here, not by a player.
using sourcenames::gameNames;

std::set<std::string> everyGeneratedFrame() {
    std::set<std::string> frames;
    for (const auto& entry : fs::directory_iterator(assetsDir() / "images")) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        auto sheet = assetfiles::readSheet(assetsDir(), entry.path().stem().string());
        if (sheet) {
            for (const auto& [name, frame] : sheet->frames) {
                frames.insert(name);
            }
        }
    }
    return frames;
}

bool isNumbered(const std::string& name) {
    return name.find('%') != std::string::npos;
}

TEST(GameNames, EveryFrameTheCodeNamesIsInASheet) {
    const std::set<std::string> generated = everyGeneratedFrame();
    ASSERT_FALSE(gameNames().frames.empty()) << "no frame names found under " << MC_SOURCE_DIR;
    for (const auto& [name, where] : gameNames().frames) {
        if (!isNumbered(name)) {
            EXPECT_TRUE(generated.count(name)) << where << " asks for " << name;
        }
    }
}

// A numbered name is played over a range of frames; the range comes from the game's table of
// animations and pictures, and every frame of it must be drawn.
TEST(GameNames, EveryNumberedFrameTheCodeNamesIsDrawnOverItsWholeRange) {
    const std::set<std::string> generated = everyGeneratedFrame();
    std::map<std::string, std::vector<manifest::FrameRange>> ranges;
    for (const auto& sheet : manifest::sheets()) {
        for (const auto& range : sheet.frames) {
            ranges[range.format].push_back(range);
        }
    }
    for (const auto& [name, where] : gameNames().frames) {
        if (!isNumbered(name)) {
            continue;
        }
        auto known = ranges.find(name);
        ASSERT_NE(known, ranges.end())
            << where << " numbers frames " << name << " that no sheet lists with a range";
        for (const auto& range : known->second) {
            for (const auto& frame : manifest::frameNames(range)) {
                EXPECT_TRUE(generated.count(frame)) << where << " plays " << frame;
            }
        }
    }
}

TEST(GameNames, EveryFileTheCodeOpensExists) {
    ASSERT_FALSE(gameNames().files.empty()) << "no file names found under " << MC_SOURCE_DIR;
    for (const auto& [name, where] : gameNames().files) {
        EXPECT_TRUE(fs::is_regular_file(assetsDir() / name)) << where << " opens " << name;
    }
}

TEST(GameNames, OnlyNamesInCodeCountNotThoseInComments) {
    const std::string source =
        "// \"commented.png\" is never asked for\n"
        "load(\"a.png\", '\"', \"say \\\"hi\\\"\"); /* \"blocked.png\"\n \"still.png\" */\n"
        "play(\"sounds/bomb.ogg\"); const char* s = \"url//not_a_comment.png\";\n";
    const std::vector<std::string> expected = {"a.png", "say \"hi\"", "sounds/bomb.ogg",
                                               "url//not_a_comment.png"};
    EXPECT_EQ(sourcenames::literalsOf(source), expected);
}

}  // namespace
