/*
 * Checks each bitmap font's .fnt description against its page picture: the sizes agree, every
 * printable ASCII character has a box with ink inside the page, and the digits are equally wide.
 * readFnt() turns the text file into tagged lines, number() reads integers out of them, and both
 * parameterised tests start from that list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "tests/assetgen/AssetFiles.h"
#include "tests/assetgen/AssetManifest.h"
#include "tests/assetgen/SourceNames.h"

namespace {

using assetfiles::assetsDir;

// One line of a BMFont text file: its tag and its key=value pairs (quotes removed).
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> values;
};

std::vector<FntLine> readFnt(const std::filesystem::path& file) {
    std::vector<FntLine> lines;
    std::ifstream in(file);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        FntLine line;
        // The first word is the tag; a blank line leaves it empty and matches none of the tags
        // looked for.
        words >> line.tag;
        std::string pair;
        // Words are split at white space, so a value read through this must not contain a space.
        while (words >> pair) {
            auto eq = pair.find('=');
            if (eq == std::string::npos) {
                continue;
            }
            std::string value = pair.substr(eq + 1);
            if (!value.empty() && value.front() == '"') {
                // Drops the first and last character, both quotes.
                value = value.substr(1, value.size() - 2);
            }
            line.values[pair.substr(0, eq)] = value;
        }
        lines.push_back(line);
    }
    return lines;
}

// A missing key gives -1, which fails checks such as x >= 0 or xadvance > 0. Text that is not a
// number makes stoi throw.
int number(const FntLine& line, const std::string& key) {
    auto found = line.values.find(key);
    return found == line.values.end() ? -1 : std::stoi(found->second);
}

class FontTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FontTest, CoversEveryPrintableCharacterInsideItsPage) {
    auto lines = readFnt(assetsDir() / "fonts" / (GetParam() + ".fnt"));
    // A file that cannot be opened gives an empty list, so it is caught here too.
    ASSERT_GE(lines.size(), 4u) << GetParam() << ".fnt is missing or short";
    // These pointers, and those in chars, point into lines, which must not be changed or destroyed
    // while they are in use.
    const FntLine* common = nullptr;
    const FntLine* page = nullptr;
    std::map<int, const FntLine*> chars;
    for (const auto& line : lines) {
        if (line.tag == "common") {
            common = &line;
        } else if (line.tag == "page") {
            page = &line;
        } else if (line.tag == "char") {
            chars[number(line, "id")] = &line;
        }
    }
    ASSERT_TRUE(common && page);
    EXPECT_EQ(page->values.at("file"), GetParam() + "_0.png");
    EXPECT_EQ(number(*common, "pages"), 1);
    int lineHeight = number(*common, "lineHeight");
    int base = number(*common, "base");
    EXPECT_GT(lineHeight, 0);
    EXPECT_GT(base, 0);
    EXPECT_LE(base, lineHeight);

    auto picture = assetfiles::loadPng(assetsDir() / "fonts" / page->values.at("file"));
    ASSERT_TRUE(picture);
    int pageW = cairo_image_surface_get_width(picture.get());
    int pageH = cairo_image_surface_get_height(picture.get());
    // Glyph boxes are given in page pixels, so the declared scale has to match the real picture.
    EXPECT_EQ(number(*common, "scaleW"), pageW);
    EXPECT_EQ(number(*common, "scaleH"), pageH);

    for (int code = 32; code <= 126; ++code) {
        ASSERT_TRUE(chars.count(code)) << GetParam() << " lacks '" << char(code) << "'";
        const FntLine& c = *chars.at(code);
        int x = number(c, "x"), y = number(c, "y"), w = number(c, "width"), h = number(c, "height");
        EXPECT_GT(number(c, "xadvance"), 0) << char(code);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, pageW) << char(code);
        EXPECT_LE(y + h, pageH) << char(code);
        // A space has an advance but needs no box or ink.
        if (code != ' ') {
            // Stops before measure() is handed an empty box.
            ASSERT_GT(w * h, 0) << char(code);
            EXPECT_GT(assetfiles::measure(picture.get(), x, y, w, h).opaqueShare, 0.05)
                << "'" << char(code) << "' of " << GetParam() << " has no ink";
            // A glyph stays on its line: it neither starts above the line nor runs far below.
            EXPECT_GE(number(c, "yoffset") + 4, 0) << char(code);
            // With a lineHeight of 40, a glyph's lower edge may reach 52.
            EXPECT_LE(number(c, "yoffset") + h, lineHeight + 12) << char(code);
        }
    }
}

TEST_P(FontTest, DigitsShareOneAdvanceSoCountingScoresDoNotJitter) {
    auto lines = readFnt(assetsDir() / "fonts" / (GetParam() + ".fnt"));
    std::set<int> advances;
    for (const auto& line : lines) {
        // Lines other than char get -1, which lies outside the codes of '0' to '9'.
        int id = line.tag == "char" ? number(line, "id") : -1;
        if (id >= '0' && id <= '9') {
            advances.insert(number(line, "xadvance"));
        }
    }
    // Advances of 20 and 21 would give a size of 2, and a font without digits 0; both fail. A
    // single missing digit goes unnoticed here but fails the coverage test above.
    EXPECT_EQ(advances.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryFont, FontTest,
                         ::testing::ValuesIn(sourcenames::withGameStems(manifest::fonts(), "fonts",
                                                                        ".fnt")));

}  // namespace
