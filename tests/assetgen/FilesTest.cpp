/*
 * Checks the generated assets folder against the manifest: the listed files exist and are not
 * empty, the pictures decode, and the text tables and effect plists hold usable values. The plist
 * tests load a document with pugixml and look entries up through dictOf(), whose nodes belong to
 * that document, so it has to outlive the map. Effects are checked twice, once each for sane
 * values and once as a table for whether they end by themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <pugixml.hpp>
#include <set>

#include "tests/assetgen/AssetFiles.h"
#include "tests/assetgen/AssetManifest.h"
#include "tests/assetgen/SourceNames.h"

namespace {

using assetfiles::assetsDir;
namespace fs = std::filesystem;

// Expands the manifest's bare names into paths below the assets folder. Whole pictures are added
// unchanged, so their manifest entries already carry folder and extension.
std::vector<std::string> everyFileTheGameOpens() {
    std::vector<std::string> files;
    for (const auto& sheet : manifest::sheets()) {
        files.push_back("images/" + sheet.name + ".plist");
        files.push_back("images/" + sheet.name + ".png");
    }
    for (const auto& picture : manifest::wholePictures()) {
        files.push_back(picture);
    }
    for (const auto& font : manifest::fonts()) {
        files.push_back("fonts/" + font + ".fnt");
        files.push_back("fonts/" + font + "_0.png");
    }
    files.push_back("fonts/text_en.plist");
    files.push_back("fonts/text_cn.plist");
    for (const auto& effect : manifest::effects()) {
        files.push_back("effects/" + effect + ".plist");
    }
    files.push_back("effects/fire.png");
    for (const auto& sound : manifest::sounds()) {
        files.push_back("sounds/" + sound + ".ogg");
    }
    return files;
}

TEST(Files, EveryFileTheGameOpensExists) {
    for (const auto& file : everyFileTheGameOpens()) {
        EXPECT_TRUE(fs::is_regular_file(assetsDir() / file)) << file;
        EXPECT_GT(fs::file_size(assetsDir() / file), 0u) << file;
    }
}

TEST(Files, EveryPictureDecodes) {
    // Goes by what is on disk instead of the manifest, so a picture that no list mentions is
    // decoded too.
    for (const auto& entry : fs::recursive_directory_iterator(assetsDir())) {
        if (entry.path().extension() == ".png") {
            EXPECT_TRUE(assetfiles::loadPng(entry.path())) << entry.path();
        }
    }
}

// A plist dictionary read into key -> element, the way the engine's reader sees it.
std::map<std::string, pugi::xml_node> dictOf(pugi::xml_node dict) {
    // A missing dictionary arrives as a null node and gives an empty map. If a key occurs twice,
    // the later value wins.
    std::map<std::string, pugi::xml_node> entries;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is whatever node directly follows its key; pugixml's default parsing drops the
        // white space between them.
        entries[key.text().get()] = key.next_sibling();
    }
    return entries;
}

TEST(TextTable, HoldsEveryKeyWithShortEnglishInBothLanguages) {
    for (const char* file : {"fonts/text_en.plist", "fonts/text_cn.plist"}) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((assetsDir() / file).c_str())) << file;
        auto entries = dictOf(document.child("plist").child("dict"));
        for (const auto& key : manifest::textKeys()) {
            // Has to stop the test here, since at() below throws for a key that is not there.
            ASSERT_TRUE(entries.count(key)) << file << " lacks " << key;
            pugi::xml_node value = entries.at(key);
            EXPECT_STREQ(value.name(), "string") << key;
            std::string text = value.text().get();
            EXPECT_FALSE(text.empty()) << key;
            // The records screen shows a name and a number on one 380-pixel row.
            EXPECT_LE(text.size(), 22u) << key << ": " << text;
            for (char c : text) {
                // Bytes of a multi-byte UTF-8 character fail whether char is signed (negative) or
                // unsigned (above 126). The range is the one FontTest requires of every font.
                EXPECT_TRUE(c >= 32 && c <= 126) << key << " has a character no font holds";
            }
        }
    }
}

// The parameter is an effect's name without folder or extension, so each effect passes or fails as
// a test of its own.
class EffectTest : public ::testing::TestWithParam<std::string> {};

TEST_P(EffectTest, ParsesWithSaneValuesAndAnExistingTexture) {
    pugi::xml_document document;
    std::string file = "effects/" + GetParam() + ".plist";
    ASSERT_TRUE(document.load_file((assetsDir() / file).c_str())) << file;
    auto entries = dictOf(document.child("plist").child("dict"));
    ASSERT_FALSE(entries.empty());
    // The texture entry is optional, and an effect without one is checked against the shared
    // fire.png.
    std::string texture =
        entries.count("texture") ? entries.at("texture").text().get() : "effects/fire.png";
    EXPECT_TRUE(fs::is_regular_file(assetsDir() / texture)) << texture;
    // at() throws on a missing key, so an absent setting fails the test instead of reading as an
    // empty node.
    EXPECT_GT(entries.at("maxParticles").text().as_int(), 0);
    EXPECT_GT(entries.at("life").text().as_double(), 0.0);
    EXPECT_GT(entries.at("emissionRate").text().as_double(), 0.0);
    double duration = entries.at("duration").text().as_double();
    // -1 is the one value allowed for an effect without an end; 0 and other negatives are refused.
    EXPECT_TRUE(duration == -1.0 || duration > 0.0);
    for (const char* colour : {"startColor", "endColor"}) {
        int channels = 0;
        // Walks all child nodes, so a colour has to be a plain list of four numbers. A dictionary
        // of four channels would count 8, its keys included.
        for (pugi::xml_node c = entries.at(colour).first_child(); c; c = c.next_sibling()) {
            // An empty element reads as -1 and fails the range check, where the usual default of 0
            // would pass.
            double v = c.text().as_double(-1);
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
            ++channels;
        }
        EXPECT_EQ(channels, 4) << colour;
    }
    std::string position = entries.at("positionType").text().get();
    EXPECT_TRUE(position == "free" || position == "relative");
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, EffectTest,
                         ::testing::ValuesIn(sourcenames::withGameStems(manifest::effects(),
                                                                        "effects", ".plist")));

TEST(Effects, RestartedEffectsEndWhileTrailsRunUntilStopped) {
    // The board restarts bursts and warnings and lets them end; it stops trails itself.
    struct Case {
        std::string effect;
        bool endsByItself;
    };
    // Listed by hand, so a new effect gets this check only once it has a row here.
    const Case cases[] = {{"track", false},
                          {"laser_track", false},
                          {"bomb_track", false},
                          {"exploding_ring", true},
                          {"bubble_fix_exploding", true},
                          {"bomb", true},
                          {"star_exploding", true},
                          {"star_fix_exploding", true},
                          {"stone_down", true},
                          {"push_up", true},
                          {"pull_down", true}};
    for (const auto& c : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((assetsDir() / "effects" / (c.effect + ".plist")).c_str()));
        double duration =
            dictOf(document.child("plist").child("dict")).at("duration").text().as_double();
        // Only the sign matters: a trail's -1 gives false, and a burst of any positive length
        // gives true.
        EXPECT_EQ(duration > 0.0, c.endsByItself) << c.effect;
    }
}

}  // namespace
