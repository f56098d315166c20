/*
 * Renders small draw lists with the headless backend and compares single pixels of the frame with
 * expected colours. Shapes are given in design coordinates, 640 by 1136 with y up, while pixelAt
 * takes window pixels with y down, so in the default frame design height y lies at about row 1136
 * - y. Picture tests write an image to a scratch folder, load it by path and draw with the handle
 * they get. The list must be filled before render, and pixels or screenshots are read after it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/DrawList.h"

using reef::BlendMode;
using reef::Color4B;
using reef::DrawList;
using reef::HeadlessBackend;
using reef::Rect;
using reef::Size;
using reef::Vec2;
using reef::Vertex;

namespace {

const Color4B RED(255, 0, 0, 255);
const Color4B BLUE(0, 0, 255, 255);
const Color4B WHITE(255, 255, 255, 255);

// The corners run counter-clockwise from the bottom-left in y-up design space, the same winding
// the textured quads below use.
void addRect(DrawList& list, const Rect& r, Color4B color, BlendMode blend = BlendMode::NORMAL) {
    list.addSolidQuad(blend, Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY()),
                      Vec2(r.getMaxX(), r.getMaxY()), Vec2(r.getMinX(), r.getMaxY()), color);
}

// A picture stretched from the design area's left edge to `right`, full height, showing its
// texture from the left edge to `uRight`.
void addFullHeightPicture(DrawList& list, reef::TextureHandle texture, float right = 640.0f,
                          float uRight = 1.0f) {
    // v is 1 at the bottom and 0 at the top, because a picture's first row is its top one while
    // design y grows upwards. White vertices leave the texture's own colours as they are.
    list.addQuad(texture, BlendMode::NORMAL, Vertex{Vec2(0, 0), WHITE, Vec2(0, 1)},
                 Vertex{Vec2(right, 0), WHITE, Vec2(uRight, 1)},
                 Vertex{Vec2(right, 1136), WHITE, Vec2(uRight, 0)},
                 Vertex{Vec2(0, 1136), WHITE, Vec2(0, 0)});
}

// A line of `width` design pixels from a to b, as the core draws thick lines: one quad.
void addLine(DrawList& list, Vec2 a, Vec2 b, float width, Color4B color) {
    // The quad reaches half the width to either side of the line. From (100, 500) to (300, 500)
    // with width 4, along is (1, 0) and side is (0, 2), so the quad spans y 498 to 502.
    const Vec2 along = (b - a).getNormalized();
    const Vec2 side = Vec2(-along.y, along.x) * (width / 2.0f);
    list.addSolidQuad(BlendMode::NORMAL, a - side, b - side, b + side, a + side, color);
}

::testing::AssertionResult sameColor(Color4B actual, Color4B expected, int tolerance = 1) {
    // Alpha takes no part in the comparison, so a test that cares about it must check it
    // separately. Each channel may be off by the tolerance: at the default of 1, a red of 126
    // passes for 127 and 125 does not.
    const bool close = std::abs(actual.r - expected.r) <= tolerance &&
                       std::abs(actual.g - expected.g) <= tolerance &&
                       std::abs(actual.b - expected.b) <= tolerance;
    if (close) return ::testing::AssertionSuccess();
    // The int casts make the channels print as numbers; a byte-sized channel would be streamed as
    // a character.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << ","
                                         << int(actual.b) << ") expected (" << int(expected.r)
                                         << "," << int(expected.g) << "," << int(expected.b) << ")";
}

// Gives each test its own scratch folder, made before the test body and removed with all its files
// afterwards, even when an ASSERT ends the body early.
class HeadlessRender : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps the tests of one run
        // apart. The name of a parameterised test contains a slash, so the path can gain a further
        // level, which create_directories makes in the same call.
        dir = std::filesystem::path(testing::TempDir()) /
              ("headless_render_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A 2x2-quadrant picture: red top-left, green top-right, blue bottom-left, white
    // bottom-right, each quadrant `half` pixels square.
    std::string writeQuadrantPng(int half) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, half * 2, half * 2, 32, SDL_PIXELFORMAT_RGBA32);
        // Paired by index with the colours below, so both arrays must keep the same order. With
        // half = 8 the picture is 16 by 16 and the last quadrant starts at (8, 8).
        const SDL_Rect quadrants[] = {{0, 0, half, half},
                                      {half, 0, half, half},
                                      {0, half, half, half},
                                      {half, half, half, half}};
        const Color4B colors[] = {RED, Color4B(0, 255, 0, 255), BLUE, WHITE};
        for (int i = 0; i < 4; ++i) {
            SDL_FillRect(surface, &quadrants[i],
                         SDL_MapRGBA(surface->format, colors[i].r, colors[i].g, colors[i].b, 255));
        }
        const std::string path = (dir / "quadrants.png").string();
        // EXPECT rather than ASSERT, since ASSERT macros return without a value and cannot be used
        // in a function that returns a string.
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
        return path;
    }

    std::filesystem::path dir;
};

// The probes sit on both sides of each edge of the design area: 319 and 320 on the left, 959 and
// 960 on the right. A viewport shifted by one pixel would fail one of them.
TEST_F(HeadlessRender, ClearColourFillsTheDesignAreaAndBarsStayBlack) {
    HeadlessBackend wide(Size(1280, 1136));  // design area at x 320..959
    DrawList list;
    list.clearColor = BLUE;
    wide.render(list);
    EXPECT_TRUE(sameColor(wide.pixelAt(100, 500), Color4B::BLACK));
    EXPECT_TRUE(sameColor(wide.pixelAt(319, 500), Color4B::BLACK));
    EXPECT_TRUE(sameColor(wide.pixelAt(320, 500), BLUE));
    EXPECT_TRUE(sameColor(wide.pixelAt(959, 500), BLUE));
    EXPECT_TRUE(sameColor(wide.pixelAt(960, 500), Color4B::BLACK));
}

// One quad in one window size, with the pixels it should fill. The name becomes part of the test's
// name, so it must be unique in the table and hold only letters, digits and underscores.
struct QuadPlacement {
    const char* name;
    Size frame;
    Rect design;        // the quad in design pixels
    Rect windowPixels;  // the pixels it must cover (top-left origin), exclusive max
};

void PrintTo(const QuadPlacement& c, std::ostream* os) {
    *os << c.name;
}

class HeadlessQuadPlacement : public testing::TestWithParam<QuadPlacement> {};

TEST_P(HeadlessQuadPlacement, RedQuadLandsWhereTheLetterboxPutsIt) {
    const QuadPlacement& c = GetParam();
    HeadlessBackend backend(c.frame);
    DrawList list;
    list.clearColor = WHITE;
    addRect(list, c.design, RED);
    backend.render(list);
    const Rect& px = c.windowPixels;
    // The maximum is exclusive, so the last covered pixel is one less: for "half", x 50 with width
    // 50 gives left 50 and right 99.
    const int left = int(px.getMinX()), top = int(px.getMinY());
    const int right = int(px.getMaxX()) - 1, bottom = int(px.getMaxY()) - 1;
    EXPECT_TRUE(sameColor(backend.pixelAt(left, top), RED));
    EXPECT_TRUE(sameColor(backend.pixelAt(right, bottom), RED));
    EXPECT_TRUE(sameColor(backend.pixelAt((left + right) / 2, (top + bottom) / 2), RED));
    // One step outwards from a corner on each of the four sides must no longer be red, which
    // catches a quad that is too large or shifted. In "wide" the row below the quad is 1136 and in
    // "tall" the column to its right is 640, both just past the frame, so pixelAt is also asked
    // for points outside it.
    EXPECT_FALSE(sameColor(backend.pixelAt(left - 1, top), RED));
    EXPECT_FALSE(sameColor(backend.pixelAt(right + 1, bottom), RED));
    EXPECT_FALSE(sameColor(backend.pixelAt(left, top - 1), RED));
    EXPECT_FALSE(sameColor(backend.pixelAt(right, bottom + 1), RED));
}

// In "wide" the side bar is (1280 - 640) / 2 = 320, so the quad at the design origin starts at
// column 320 and fills the bottom ten rows. In "tall" the top bar is (1536 - 1136) / 2 = 200, and
// a quad that touches the design's top edge starts at row 200. In "half" the scale is 0.5, so
// design y 100 to 200 becomes rows 568 - 100 = 468 up to 518.
INSTANTIATE_TEST_SUITE_P(
    Frames, HeadlessQuadPlacement,
    testing::Values(
        // y up in design, y down in the window: design y 100..200 is window rows 936..1035.
        QuadPlacement{"exact", Size(640, 1136), Rect(100, 100, 100, 100), Rect(100, 936, 100, 100)},
        QuadPlacement{"wide", Size(1280, 1136), Rect(0, 0, 10, 10), Rect(320, 1126, 10, 10)},
        QuadPlacement{"tall", Size(640, 1536), Rect(600, 1100, 40, 36), Rect(600, 200, 40, 36)},
        QuadPlacement{"half", Size(320, 568), Rect(100, 100, 100, 100), Rect(50, 468, 50, 50)}),
    [](const testing::TestParamInfo<QuadPlacement>& info) { return std::string(info.param.name); });

TEST_F(HeadlessRender, AlphaBlendsOverWhatIsBelow) {
    HeadlessBackend backend;
    DrawList list;
    list.clearColor = WHITE;
    // Over white, red stays at 255, while green and blue become 255 * (1 - 128 / 255) = 127.
    addRect(list, Rect(100, 100, 100, 100), Color4B(255, 0, 0, 128));
    backend.render(list);
    // SDL's software blend rounds down by a step or two.
    EXPECT_TRUE(sameColor(backend.pixelAt(150, 986), Color4B(255, 127, 127, 255), 3));
    // Row 1086 is design y 50, below the quad, so it must keep the plain clear colour.
    EXPECT_TRUE(sameColor(backend.pixelAt(150, 1086), WHITE));
}

TEST_F(HeadlessRender, AdditiveBlendBrightensAndNormalCovers) {
    HeadlessBackend backend;
    DrawList list;
    list.clearColor = Color4B(0, 0, 100, 255);
    const Color4B dimRed(100, 0, 0, 255);
    addRect(list, Rect(0, 0, 100, 100), dimRed, BlendMode::NORMAL);
    // The two additive quads overlap from x 250 to 300. At x 220 one of them adds to the clear
    // colour and gives (100, 0, 100); at x 270 both do and give (200, 0, 100). The normal quad
    // replaces the blue instead.
    addRect(list, Rect(200, 0, 100, 100), dimRed, BlendMode::ADDITIVE);
    addRect(list, Rect(250, 0, 100, 100), dimRed, BlendMode::ADDITIVE);
    backend.render(list);
    EXPECT_TRUE(sameColor(backend.pixelAt(50, 1086), Color4B(100, 0, 0, 255)));
    EXPECT_TRUE(sameColor(backend.pixelAt(220, 1086), Color4B(100, 0, 100, 255)));
    EXPECT_TRUE(sameColor(backend.pixelAt(270, 1086), Color4B(200, 0, 100, 255)));
}

TEST_F(HeadlessRender, ThickLineCoversItsWidth) {
    HeadlessBackend backend;
    DrawList list;
    list.clearColor = Color4B::BLACK;
    // This line spans design y 498 to 502, which is rows 634 to 637. The second one is upright and
    // half transparent, so it covers columns 498 to 501 and turns black into about 128 grey.
    addLine(list, Vec2(100, 500), Vec2(300, 500), 4.0f, WHITE);
    addLine(list, Vec2(500, 100), Vec2(500, 300), 4.0f, Color4B(255, 255, 255, 128));
    backend.render(list);
    int rowsCovered = 0;
    // Counting over a range wider than the line catches both a line that is too thin and one that
    // spills into a further row.
    for (int y = 620; y < 650; ++y)
        rowsCovered += sameColor(backend.pixelAt(200, y), WHITE) ? 1 : 0;
    EXPECT_EQ(rowsCovered, 4);
    EXPECT_TRUE(sameColor(backend.pixelAt(200, 1136 - 500), WHITE));
    int columnsCovered = 0;
    // A column drawn twice, for example where the two triangles of the quad meet, would be
    // brighter than 128 grey and would not be counted.
    for (int x = 480; x < 520; ++x) {
        columnsCovered +=
            sameColor(backend.pixelAt(x, 1136 - 200), Color4B(128, 128, 128, 255)) ? 1 : 0;
    }
    EXPECT_EQ(columnsCovered, 4);
}

TEST_F(HeadlessRender, RotatedQuadTurnsItsPixels) {
    HeadlessBackend backend;
    DrawList list;
    list.clearColor = Color4B::BLACK;
    // A 200x20 bar centred on (320, 568), turned a quarter: 20 wide and 200 tall.
    const Vec2 centre(320, 568);
    const float turn = static_cast<float>(M_PI / 2.0);
    Vec2 corners[] = {Vec2(-100, -10), Vec2(100, -10), Vec2(100, 10), Vec2(-100, 10)};
    // The corners are offsets from the centre, so they are turned about the origin and moved into
    // place afterwards. (-100, -10) turns to (10, -100) and lands on (330, 468).
    for (Vec2& corner : corners) corner = centre + corner.rotateByAngle(Vec2(), turn);
    list.addSolidQuad(BlendMode::NORMAL, corners[0], corners[1], corners[2], corners[3], RED);
    backend.render(list);
    // The points 90 above and below the centre are covered only once the bar is turned; those 50
    // to its left and right lay inside the bar before the turn and must now be black.
    EXPECT_TRUE(sameColor(backend.pixelAt(320, 568 - 90), RED));
    EXPECT_TRUE(sameColor(backend.pixelAt(320, 568 + 90), RED));
    EXPECT_FALSE(sameColor(backend.pixelAt(320 - 50, 568), RED));
    EXPECT_FALSE(sameColor(backend.pixelAt(320 + 50, 568), RED));
}

TEST_F(HeadlessRender, TextureLoadsWithItsRealSizeAndDrawsUprightTinted) {
    HeadlessBackend backend;
    // Starting from 0 shows that loadTexture itself fills in the size: two quadrants of 8 pixels
    // make 16 each way.
    int wide = 0;
    int high = 0;
    const reef::TextureHandle texture = backend.loadTexture(writeQuadrantPng(8), wide, high);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(wide, 16);
    EXPECT_EQ(high, 16);
    DrawList list;
    list.clearColor = Color4B::BLACK;
    // Drawn at twice its size over design (100..132, 100..132); v = 0 is the top of the picture.
    auto vertex = [](float x, float y, float u, float v, Color4B c) {
        return Vertex{Vec2(x, y), c, Vec2(u, v)};
    };
    list.addQuad(texture, BlendMode::NORMAL, vertex(100, 100, 0, 1, WHITE),
                 vertex(132, 100, 1, 1, WHITE), vertex(132, 132, 1, 0, WHITE),
                 vertex(100, 132, 0, 0, WHITE));
    const Color4B green(0, 255, 0, 255);
    // u and v from 0.5 to 1 select only the bottom-right quadrant, which is white, so the vertex
    // colour alone decides the result.
    list.addQuad(texture, BlendMode::NORMAL, vertex(200, 100, 0.5f, 1, green),
                 vertex(232, 100, 1, 1, green), vertex(232, 132, 1, 0.5f, green),
                 vertex(200, 132, 0.5f, 0.5f, green));
    backend.render(list);
    // The window row of the quad's upper edge, 1004. The quad is 32 pixels square, so offsets 4
    // and 28 fall well inside the first and second quadrant in each direction. The tolerance of 8
    // leaves room for texture scaling.
    const int top = 1136 - 132;
    EXPECT_TRUE(sameColor(backend.pixelAt(104, top + 4), RED, 8));
    EXPECT_TRUE(sameColor(backend.pixelAt(128, top + 4), Color4B(0, 255, 0, 255), 8));
    EXPECT_TRUE(sameColor(backend.pixelAt(104, top + 28), BLUE, 8));
    EXPECT_TRUE(sameColor(backend.pixelAt(128, top + 28), WHITE, 8));
    // The white quadrant tinted green by the vertex colour.
    EXPECT_TRUE(sameColor(backend.pixelAt(216, top + 16), green, 8));
}

TEST_F(HeadlessRender, WebpPictureLoadsWithItsSize) {
    // The smallest lossless WebP: one pixel.
    const unsigned char webp[] = {0x52, 0x49, 0x46, 0x46, 0x1a, 0x00, 0x00, 0x00, 0x57,
                                  0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c, 0x0d, 0x00,
                                  0x00, 0x00, 0x2f, 0x00, 0x00, 0x00, 0x10, 0x07, 0x10,
                                  0x11, 0x11, 0x88, 0x88, 0x08, 0xfe, 0x07, 0x00};
    const std::string path = (dir / "dot.webp").string();
    // Binary mode writes the bytes unchanged on every platform; a text-mode translation could
    // damage the picture.
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(webp, 1, sizeof(webp), file);
    std::fclose(file);
    HeadlessBackend backend;
    int wide = 0;
    int high = 0;
    EXPECT_NE(backend.loadTexture(path, wide, high), 0u);
    EXPECT_EQ(wide, 1);
    EXPECT_EQ(high, 1);
}

TEST_F(HeadlessRender, MissingOrBrokenPictureGivesNoTexture) {
    HeadlessBackend backend;
    // This file exists and has a picture's extension, so the load can only fail on its contents,
    // unlike the missing one.
    const std::string broken = (dir / "broken.png").string();
    FILE* file = std::fopen(broken.c_str(), "wb");
    std::fputs("not a picture", file);
    std::fclose(file);
    int wide = -1;
    int high = -1;
    EXPECT_EQ(backend.loadTexture((dir / "missing.png").string(), wide, high), 0u);
    EXPECT_EQ(backend.loadTexture(broken, wide, high), 0u);
    // A failed load must not leave an entry behind, not even one without pixels.
    EXPECT_EQ(backend.getTextureCount(), 0u);
}

TEST_F(HeadlessRender, ReleasedTextureIsNoLongerDrawn) {
    HeadlessBackend backend;
    int wide = 0;
    int high = 0;
    const reef::TextureHandle texture = backend.loadTexture(writeQuadrantPng(4), wide, high);
    ASSERT_NE(texture, 0u);
    backend.releaseTexture(texture);
    EXPECT_EQ(backend.getTextureCount(), 0u);
    DrawList list;
    list.clearColor = Color4B::BLACK;
    // The list still names the released handle. The quad must be skipped, leaving the black clear
    // colour; if it were drawn, the centre would show the picture.
    addFullHeightPicture(list, texture);
    backend.render(list);
    EXPECT_TRUE(sameColor(backend.pixelAt(320, 568), Color4B::BLACK));
}

TEST_F(HeadlessRender, ScreenshotIsAPngOfTheFrame) {
    HeadlessBackend backend;
    DrawList list;
    list.clearColor = BLUE;
    addRect(list, Rect(0, 1036, 100, 100), RED);  // top-left corner of the screen
    backend.render(list);
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(backend.saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 640);
    EXPECT_EQ(loaded->h, 1136);
    // The loaded PNG may come in another pixel layout. RGBA32 puts red, green, blue and alpha in
    // that byte order on any machine, which the lambda below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    auto at = [&](int x, int y) {
        // Rows are pitch bytes apart, which can be more than width * 4 when SDL pads them.
        const uint8_t* p = pixels + y * rgba->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(sameColor(at(50, 50), RED));
    // The red quad fills rows 0 to 99, so row 150 is below it; an upside-down screenshot would
    // show blue at row 50 and fail the check above.
    EXPECT_TRUE(sameColor(at(50, 150), BLUE));
    // sameColor leaves alpha out, so the saved picture's opacity is checked here.
    EXPECT_EQ(at(600, 1000).a, 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST_F(HeadlessRender, ScreenshotIntoAMissingFolderFails) {
    HeadlessBackend backend;
    backend.render(DrawList());
    // saveScreenshot must report the failure through its result; it is not expected to create the
    // folders.
    EXPECT_FALSE(backend.saveScreenshot((dir / "no" / "such" / "shot.png").string()));
}

}  // namespace

namespace {

// One way to turn a textured quad: by 0 to 3 quarter turns, applied either to the positions or to
// the texture coordinates.
struct Turn {
    int quarterTurns;
    bool turnCorners;  // the node turned (corners move round) rather than the picture's uvs
};

void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.quarterTurns << (t.turnCorners ? " turns of the corners" : " turns of the picture");
}

// Takes the scratch folder and writeQuadrantPng from HeadlessRender and adds the Turn parameter,
// so both the fixture's set-up and the table apply.
class HeadlessTextureTurn : public HeadlessRender, public testing::WithParamInterface<Turn> {};

// SDL's software renderer takes axis-aligned textured quads for plain copies; a quarter turn
// must still turn the picture, not only its outline, whichever vertex comes first.
TEST_P(HeadlessTextureTurn, TurnedPictureKeepsItsCornersInPlace) {
    HeadlessBackend backend;
    int wide = 0;
    int high = 0;
    const reef::TextureHandle texture = backend.loadTexture(writeQuadrantPng(8), wide, high);
    ASSERT_NE(texture, 0u);
    const int turns = GetParam().quarterTurns;
    // A 64x64 square centred on (320, 568): screen corners counter-clockwise from the
    // bottom-left, and the picture's corners (bottom-left, bottom-right, top-right, top-left).
    const Vec2 corners[] = {Vec2(288, 536), Vec2(352, 536), Vec2(352, 600), Vec2(288, 600)};
    const Vec2 uvs[] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
    const Color4B pictureCorner[] = {BLUE, WHITE, Color4B(0, 255, 0, 255), RED};
    Vertex v[4];
    int shown[4];  // the picture corner that each screen corner shows
    for (int i = 0; i < 4; ++i) {
        // With one turn of the corners, the vertex holding the picture's bottom-left moves to the
        // screen's bottom-right, so blue shows there. With one turn of the uvs, the screen's
        // bottom-left takes the picture's bottom-right and shows white. The two kinds therefore
        // turn the picture in opposite directions, and shown records the outcome of each.
        if (GetParam().turnCorners) {
            v[i] = Vertex{corners[(i + turns) % 4], WHITE, uvs[i]};
            shown[(i + turns) % 4] = i;
        } else {
            v[i] = Vertex{corners[i], WHITE, uvs[(i + turns) % 4]};
            shown[i] = (i + turns) % 4;
        }
    }
    DrawList list;
    list.clearColor = Color4B::BLACK;
    list.addQuad(texture, BlendMode::NORMAL, v[0], v[1], v[2], v[3]);
    backend.render(list);
    // Each probe lies 8 pixels in from a screen corner in both directions, well within a quadrant
    // that is 32 pixels wide on screen. They follow the order of corners, so index i means the
    // same corner in both.
    const Vec2 probes[] = {Vec2(296, 544), Vec2(344, 544), Vec2(344, 592), Vec2(296, 592)};
    for (int i = 0; i < 4; ++i) {
        const Color4B at = backend.pixelAt(int(probes[i].x), int(1136 - probes[i].y));
        EXPECT_TRUE(sameColor(at, pictureCorner[shown[i]], 8)) << "screen corner " << i;
    }
}

// Zero turns appear only once, because both branches then build the same four vertices. The
// generated names read like corners_1 or uvs_3.
INSTANTIATE_TEST_SUITE_P(QuarterTurns, HeadlessTextureTurn,
                         testing::Values(Turn{0, false}, Turn{1, false}, Turn{2, false},
                                         Turn{3, false}, Turn{1, true}, Turn{2, true},
                                         Turn{3, true}),
                         [](const testing::TestParamInfo<Turn>& info) {
                             return (info.param.turnCorners ? "corners_" : "uvs_") +
                                    std::to_string(info.param.quarterTurns);
                         });

}  // namespace

// A full-screen background cut from a large sheet: SDL's software renderer gets big triangles
// of big textures wrong (a slice of the neighbouring picture, or a crash).
TEST_F(HeadlessRender, FullScreenQuadOfALargeSheetShowsOnlyItsOwnFrame) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 2600, 2300, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect frame{0, 0, 1280, 2300};
    const SDL_Rect neighbour{1280, 0, 1320, 2300};
    SDL_FillRect(sheet, &frame, SDL_MapRGBA(sheet->format, 255, 0, 0, 255));
    SDL_FillRect(sheet, &neighbour, SDL_MapRGBA(sheet->format, 0, 0, 255, 255));
    const std::string path = (dir / "sheet.png").string();
    ASSERT_EQ(IMG_SavePNG(sheet, path.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(sheet);

    HeadlessBackend backend;
    int wide = 0;
    int high = 0;
    const reef::TextureHandle texture = backend.loadTexture(path, wide, high);
    ASSERT_NE(texture, 0u);
    // The red frame is 1280 pixels wide and the quad stops at 1270, which keeps sampling at its
    // right edge ten pixels away from the blue neighbour.
    const float right = 1270.0f / 2600.0f;
    DrawList list;
    list.clearColor = Color4B::BLACK;
    addFullHeightPicture(list, texture, 640.0f, right);
    backend.render(list);
    // The grid runs from (4, 4) to (636, 1134), close to every edge and across both triangles.
    // ASSERT stops at the first wrong pixel instead of reporting dozens.
    for (int y = 4; y < 1136; y += 113) {
        for (int x = 4; x < 640; x += 79) {
            ASSERT_TRUE(sameColor(backend.pixelAt(x, y), RED, 8)) << x << "," << y;
        }
    }
}

// Headless backends share decoded pictures across the process; a picture rewritten on disk
// (a test's scratch sheet, an asset rebuilt while a tool runs) must not show its old pixels.
TEST_F(HeadlessRender, APictureRewrittenOnDiskShowsItsNewPixelsInTheNextBackend) {
    const std::string path = (dir / "plain.png").string();
    // Always writes to the same path, so only the file's contents tell the two pictures apart. A
    // failing ASSERT in here leaves the lambda only, not the test.
    auto writePlain = [&](Color4B color, int side) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
        ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
    };
    // Builds a new backend on each call, so old pixels could only come from something that
    // outlives a backend. Returns the centre pixel together with the loaded width.
    auto drawnCentre = [&]() {
        HeadlessBackend backend;
        int wide = 0;
        int high = 0;
        const reef::TextureHandle texture = backend.loadTexture(path, wide, high);
        DrawList list;
        list.clearColor = Color4B::BLACK;
        addFullHeightPicture(list, texture);
        backend.render(list);
        return std::make_pair(backend.pixelAt(320, 568), wide);
    };
    writePlain(RED, 16);
    const auto first = drawnCentre();
    EXPECT_TRUE(sameColor(first.first, RED));
    EXPECT_EQ(first.second, 16);
    // Both colour and side change, so a stale picture would show up as red at the centre, as a
    // width of 16, or both.
    writePlain(BLUE, 8);
    const auto second = drawnCentre();
    EXPECT_TRUE(sameColor(second.first, BLUE));
    EXPECT_EQ(second.second, 8);
}

// Under an opaque picture that covers the whole design area the clear colour is not filled in
// at all; a picture that leaves any pixel uncovered must still have the clear colour below it.
TEST_F(HeadlessRender, TheClearColourShowsWhereTheBackgroundDoesNotReach) {
    HeadlessBackend backend;
    int wide = 0;
    int high = 0;
    const reef::TextureHandle texture = backend.loadTexture(writeQuadrantPng(8), wide, high);
    ASSERT_NE(texture, 0u);
    // The quad spans the full 640 by 1136, and its far corners are compared with tolerance 0: the
    // picture must reach the last column and the last row unblended.
    DrawList covering;
    covering.clearColor = Color4B(0, 0, 0, 255);
    addFullHeightPicture(covering, texture);
    backend.render(covering);
    EXPECT_TRUE(sameColor(backend.pixelAt(639, 0), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(sameColor(backend.pixelAt(0, 1135), BLUE, 0));

    // Drawn by the same backend one pixel narrower, so only column 639 is open. That pixel was
    // green in the previous frame, so leaving out the fill could not go unnoticed if old pixels
    // remained, and column 638 shows that the picture still reaches its own edge.
    DrawList short_of_it;
    short_of_it.clearColor = Color4B(255, 0, 255, 255);
    addFullHeightPicture(short_of_it, texture, 639.0f);
    backend.render(short_of_it);
    EXPECT_TRUE(sameColor(backend.pixelAt(639, 0), Color4B(255, 0, 255, 255), 0))
        << "the column the picture leaves open shows the clear colour";
    EXPECT_TRUE(sameColor(backend.pixelAt(638, 0), Color4B(0, 255, 0, 255), 0));
}
