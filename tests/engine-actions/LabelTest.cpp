/*
 * Checks text layout and drawing of labels with a tiny bitmap font whose numbers are small enough
 * to work out by hand. The fixture writes the font and its page into the temporary folder, so the
 * real loader parses them. Most tests read sizes and placed glyphs from the label, one checks the
 * vertices that reach the fake backend, and the last two cover fonts that are missing or refused.
 */
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

// Three glyphs: 'A' (advance 10), 'B' (advance 7) and the space (advance 5), lines 12 high.
const char* const TINY_FONT =
    "info face=\"Tiny\" size=10 bold=0\n"
    "common lineHeight=12 base=10 scaleW=64 scaleH=32 pages=1\n"
    "page id=0 file=\"tiny_0.png\"\n"
    "chars count=3\n"
    "char id=65   x=0  y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15\n"
    "char id=66   x=8  y=4 width=6 height=10 xoffset=0 yoffset=2 xadvance=7  page=0 chnl=15\n"
    "char id=32   x=0  y=0 width=0 height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-1\n";

// The width is that of the widest line, the height 12 per line. Glyphs counts what is placed: a
// space moves the pen by 5 but has no box, so it isn't counted.
struct SizeCase {
    std::string text;
    float width;
    float height;
    size_t glyphs;
};

}  // namespace

class LabelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Needs the folder made by the base SetUp. Every test reuses this path, which works
        // because the base TearDown purges the font cache.
        writeFile("fonts/tiny.fnt", TINY_FONT);
        // Not a real picture: the fake backend reports a fixed size without reading the content.
        writeFile("fonts/tiny_0.png", "page");
    }
};

class LabelSizeTest : public LabelTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LabelSizeTest, ContentSizeIsTheExtentOfTheText) {
    const SizeCase& c = GetParam();
    Label* label = Label::createWithBMFont("fonts/tiny.fnt", c.text);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.text;
    EXPECT_FLOAT_EQ(label->getContentSize().height, c.height) << c.text;
    EXPECT_EQ(label->getPlacedGlyphs().size(), c.glyphs) << c.text;
    EXPECT_EQ(label->getString(), c.text);
}

// "AB" is 10 + 7 = 17 wide, so the font's kerning of -1 doesn't count here. Unknown characters add
// no width, but their line still counts: " A\n x\n B" is 5 + 10 = 15 wide and 36 high. The euro
// literal is split because a B right after \xAC would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, LabelSizeTest,
    ::testing::Values(SizeCase{"A", 10, 12, 1}, SizeCase{"AB", 17, 12, 2},
                      SizeCase{"A B", 22, 12, 2}, SizeCase{"A\nBB", 14, 24, 3},
                      SizeCase{" A\n x\n B", 15, 36, 2},  // 'x' is not in the font
                      SizeCase{"A\xE2\x82\xAC"
                               "B",
                               17, 12, 2},               // nor is the euro sign
                      SizeCase{"A\xE2\x82", 10, 12, 1},  // broken UTF-8 is skipped
                      SizeCase{"", 0, 0, 0}));

TEST_F(LabelTest, LinesAreCentredAndGlyphsPlacedFromTheTop) {
    Label* label = Label::createWithBMFont("fonts/tiny.fnt", "A\nBB");
    const auto& glyphs = label->getPlacedGlyphs();
    ASSERT_EQ(glyphs.size(), 3u);
    // "A" is 10 wide on a 14 wide label: it starts 2 in; its box hangs 2 below the line's top.
    EXPECT_EQ(glyphs[0].local, Rect(3.0f, 12.0f, 8.0f, 10.0f));
    EXPECT_EQ(glyphs[1].local, Rect(0.0f, 0.0f, 6.0f, 10.0f));
    EXPECT_EQ(glyphs[2].local, Rect(7.0f, 0.0f, 6.0f, 10.0f));
    // Texture coordinates are divided by the scaleW and scaleH of the font file, 64 and 32, not by
    // the size of the loaded texture.
    EXPECT_EQ(glyphs[1].uv, Rect(8.0f / 64.0f, 4.0f / 32.0f, 6.0f / 64.0f, 10.0f / 32.0f));
    label->setAlignment(TextHAlignment::LEFT);
    EXPECT_EQ(label->getPlacedGlyphs()[0].local.origin.x, 1.0f);
    label->setAlignment(TextHAlignment::RIGHT);
    // All 4 spare units go to the left of the line, plus the offset of 1. Alignment moves glyphs
    // but leaves the content size alone.
    EXPECT_EQ(label->getPlacedGlyphs()[0].local.origin.x, 5.0f);
    EXPECT_EQ(label->getContentSize(), Size(14.0f, 24.0f));
}

TEST_F(LabelTest, SetStringResizesTheLabel) {
    Label* label = Label::createWithBMFont("fonts/tiny.fnt", "0");
    // Differs from an empty string, which has no height at all.
    EXPECT_EQ(label->getContentSize(), Size(0.0f, 12.0f)) << "a line without known glyphs";
    label->setString("ABAB");
    EXPECT_EQ(label->getContentSize(), Size(34.0f, 12.0f));
    label->setString("B");
    EXPECT_EQ(label->getContentSize(), Size(7.0f, 12.0f));
}

TEST_F(LabelTest, DrawsOneQuadPerGlyphWithTheLabelsColourAndOpacity) {
    Label* label = Label::createWithBMFont("fonts/tiny.fnt", "AB");
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2(100.0f, 200.0f));
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    scene->addChild(label);
    Director::getInstance().drawFrame();
    const DrawList& frame = backend.lastFrame;
    ASSERT_EQ(frame.batches.size(), 1u);
    const DrawBatch& batch = frame.batches[0];
    EXPECT_NE(batch.texture, 0u);
    // Two glyphs of six vertices each, in a single batch because they share the page texture.
    ASSERT_EQ(batch.vertices.size(), 12u);
    EXPECT_EQ(batch.vertices[0].color, Color4B(255, 0, 0, 128));
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : batch.vertices) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
    }
    // The left edge is 100 plus A's offset of 1; the right edge is 100 + 10 (A's advance) + 6 (B's
    // width).
    EXPECT_FLOAT_EQ(minX, 101.0f);
    EXPECT_FLOAT_EQ(maxX, 116.0f);
    EXPECT_EQ(backend.loadedPaths.size(), 1u);
    EXPECT_NE(backend.loadedPaths[0].find("fonts/tiny_0.png"), std::string::npos);
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelAndALogLine) {
    Label* label = Label::createWithBMFont("fonts/none.fnt", "123");
    // A missing font still gives a usable label that keeps its text, so callers get no null, and
    // it adds nothing to the frame.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getString(), "123");
    EXPECT_TRUE(logged("fonts/none.fnt"));
    scene->addChild(label);
    Director::getInstance().drawFrame();
    EXPECT_TRUE(backend.lastFrame.batches.empty());
}

TEST_F(LabelTest, FontWithoutCommonLineIsRefused) {
    writeFile("fonts/broken.fnt", "info face=\"x\"\nchar id=65 x=0 y=0 width=1 height=1\n");
    // Without the common line there is no line height or page size to lay text out with.
    EXPECT_EQ(BMFont::load("fonts/broken.fnt"), nullptr);
    EXPECT_NE(BMFont::load("fonts/tiny.fnt"), nullptr);
    // The font file names its page as "tiny_0.png"; the path returned puts the font's own folder
    // in front.
    EXPECT_EQ(BMFont::load("fonts/tiny.fnt")->getPagePath(), "fonts/tiny_0.png");
}
