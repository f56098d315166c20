/*
 * Feeds property-list text held in memory to the reader and checks the tree of values that comes
 * back. Texts reach the reader through parse(), so no test here needs a file on disk. Well-formed
 * input is checked by type and content, a key without a usable value by what is left of it, and
 * unusable input by an empty dictionary. The unusable texts form a parameterised suite, so each
 * one runs and fails under its own name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/PlistReader.h"

using reef::PlistReader;
using reef::Value;
using reef::ValueMap;

namespace {

// The length is passed beside the pointer, so an empty text arrives as a non-null pointer with
// size 0. The result is returned by value and outlives the text.
ValueMap parse(const std::string& text) {
    return PlistReader::parseDictionary(text.data(), text.size());
}

TEST(PlistReaderTest, ReadsTheSpriteSheetLayout) {
    const ValueMap sheet = parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>frames</key>
  <dict>
    <key>a.png</key>
    <dict>
      <key>x</key><integer>0</integer>
      <key>y</key><integer>128</integer>
      <key>w</key><integer>128</integer>
      <key>h</key><integer>128</integer>
      <key>width</key><real>64</real>
      <key>height</key><real>64.5</real>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>texture</key><string>bubbles.png</string>
    <key>scale</key><real>2</real>
  </dict>
</dict></plist>)");
    // at() throws on a missing key, so a lost level fails the test at once instead of reading as
    // null.
    const ValueMap& frame = sheet.at("frames").asValueMap().at("a.png").asValueMap();
    EXPECT_EQ(frame.at("y").getType(), Value::Type::INTEGER);
    EXPECT_EQ(frame.at("y").asInt(), 128);
    // The text is "64", without a fraction, yet the type must be DOUBLE: the element name decides
    // the type, not the digits.
    EXPECT_EQ(frame.at("width").getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(frame.at("height").asDouble(), 64.5);
    const ValueMap& metadata = sheet.at("metadata").asValueMap();
    EXPECT_EQ(metadata.at("texture").asString(), "bubbles.png");
    EXPECT_FLOAT_EQ(metadata.at("scale").asFloat(), 2.0f);
}

TEST(PlistReaderTest, ReadsEveryElementKind) {
    const ValueMap map = parse(R"(<plist version="1.0"><dict>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>negative</key><integer>-17</integer>
  <key>huge</key><integer>4294967296</integer>
  <key>real</key><real>-0.25</real>
  <key>spaces</key><string>  two  </string>
  <key>empty</key><string></string>
  <key>color</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
  <key>nested</key><array><dict><key>k</key><string>v</string></dict><array/></array>
</dict></plist>)");
    EXPECT_EQ(map.at("yes").getType(), Value::Type::BOOLEAN);
    EXPECT_TRUE(map.at("yes").asBool());
    EXPECT_FALSE(map.at("no").asBool());
    EXPECT_EQ(map.at("negative").asInt(), -17);
    // 4294967296 is 2^32, too large for a 32-bit int, so it is read as a double, which holds it
    // exactly.
    EXPECT_DOUBLE_EQ(map.at("huge").asDouble(), 4294967296.0);
    EXPECT_DOUBLE_EQ(map.at("real").asDouble(), -0.25);
    EXPECT_EQ(map.at("spaces").asString(), "  two  ");
    // The type is checked as well because a null value also gives "" from asString().
    EXPECT_EQ(map.at("empty").getType(), Value::Type::STRING);
    EXPECT_EQ(map.at("empty").asString(), "");
    const reef::ValueVector& color = map.at("color").asValueVector();
    ASSERT_EQ(color.size(), 4u);
    EXPECT_DOUBLE_EQ(color[1].asDouble(), 0.5);
    const reef::ValueVector& nested = map.at("nested").asValueVector();
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested[0].asValueMap().at("k").asString(), "v");
    EXPECT_TRUE(nested[1].asValueVector().empty());
}

TEST(PlistReaderTest, AKeyWithoutValueAndUnknownElementsAreSkipped) {
    const ValueMap map = parse(R"(<plist><dict>
  <key>lonely</key>
  <key>after</key><integer>3</integer>
  <key>odd</key><colour>red</colour>
</dict></plist>)");
    // A key followed by another key leaves no entry, and the 3 must go to "after", not to
    // "lonely".
    EXPECT_EQ(map.count("lonely"), 0u);
    EXPECT_EQ(map.at("after").asInt(), 3);
    // An unknown element still uses up its key: the entry exists with a null value, otherwise at()
    // would throw.
    EXPECT_TRUE(map.at("odd").isNull());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct BadText {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadText.
// It keeps failure messages short: the deep text alone is over 700,000 characters.
void PrintTo(const BadText& c, std::ostream* out) {
    *out << c.name;
}

class PlistReaderBadTextTest : public ::testing::TestWithParam<BadText> {};

TEST_P(PlistReaderBadTextTest, ReadsAsAnEmptyDictionary) {
    EXPECT_TRUE(parse(GetParam().text).empty());
}

// The arrays are opened and not closed, so the text is malformed as well as deep. A reader that
// recursed once per level would need 100,000 stack frames.
std::string deeplyNested() {
    std::string text = "<plist><dict><key>k</key>";
    for (int i = 0; i < 100000; ++i) {
        text += "<array>";
    }
    return text + "</dict></plist>";
}

// "Truncated" contains one complete entry, yet nothing of it may be returned. The two root cases
// are well-formed, but their top value is not a dictionary.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlistReaderBadTextTest,
    ::testing::Values(BadText{"Empty", ""}, BadText{"NotXml", "frames = {}"},
                      BadText{"Truncated", "<plist><dict><key>a</key><integer>1</integer>"},
                      BadText{"RootArray", "<plist><array><string>a</string></array></plist>"},
                      BadText{"RootString", "<plist><string>a</string></plist>"},
                      BadText{"DeepNesting", deeplyNested()}),
    [](const auto& info) { return std::string(info.param.name); });

// Here each array is closed, so the document is well-formed and the rest of it must still be read.
// Finding "after" shows that the reader regains its place behind the levels it dropped, and "k"
// keeps its outer array.
TEST(PlistReaderTest, TooDeepNestingIsCutOffWithoutCrashing) {
    std::string text = "<plist><dict><key>k</key>";
    for (int i = 0; i < 5000; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < 5000; ++i) {
        text += "</array>";
    }
    text += "<key>after</key><integer>1</integer></dict></plist>";
    const ValueMap map = parse(text);
    EXPECT_EQ(map.at("after").asInt(), 1);
    EXPECT_EQ(map.at("k").getType(), Value::Type::VECTOR);
}

}  // namespace
