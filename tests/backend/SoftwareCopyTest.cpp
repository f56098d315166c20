/*
 * Draws small pictures onto in-memory canvases through SoftwareCopy and checks the pixels that
 * come out, either against SDL's own blitter or against colours worked out by hand. Surfaces are
 * filled pixel by pixel with put and read back with at, and text turns a colour into a string so
 * that a failed comparison prints its channels. A quad carries source, destination, tint and flip,
 * while blend mode, canvas and clip go to draw separately. The result of draw says whether it took
 * the copy, so the tests check it before they look at pixels.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/common/SdlDrawListRenderer.h"
#include "engine/backend/common/SoftwareCopy.h"

using reef::BlendMode;
using reef::SoftwareCopy;
using reef::SoftwareQuad;
using reef::SurfacePtr;

namespace {

// The depth is fixed at 32 bits because put and at step through a row in Uint32 units; a format of
// another size would break both.
SurfacePtr surface(int wide, int high, Uint32 format) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, format));
}

// The row is found through pitch, which counts bytes and may exceed wide * 4, so the offset is
// added to a byte pointer before the cast to pixels. Nothing checks x and y: the caller keeps them
// inside the surface.
void put(SDL_Surface* to, int x, int y, SDL_Color c) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
    // Packing through the surface's own format lets one colour be written to any of the canvas
    // layouts; a layout without alpha simply drops that channel.
    row[x] = SDL_MapRGBA(to->format, c.r, c.g, c.b, c.a);
}

SDL_Color at(const SDL_Surface* from, int x, int y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
    SDL_Color c;
    // SDL reports alpha 255 for a format that has no alpha channel, so pixels of an XRGB canvas
    // read back as opaque.
    SDL_GetRGBA(row[x], from->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::string text(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// A picture whose pixels run through every alpha and many colours, as a glyph's edge does.
SurfacePtr gradientPicture(int wide, int high) {
    SurfacePtr picture = surface(wide, high, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            // Alpha runs from 0 in the first column to 255 in the last: at width 24, x = 12 gives
            // 3060 / 23 = 133. A width of 1 would divide by zero.
            const auto alpha = static_cast<Uint8>((x * 255) / (wide - 1));
            // The casts wrap modulo 256, which is harmless here as only variety is wanted: y = 7
            // gives red 259, stored as 3.
            put(picture.get(), x, y,
                SDL_Color{static_cast<Uint8>(y * 37), static_cast<Uint8>(x * 11 + y),
                          static_cast<Uint8>(200 - x), alpha});
        }
    }
    return picture;
}

SurfacePtr filledCanvas(int wide, int high, Uint32 format) {
    SurfacePtr canvas = surface(wide, high, format);
    for (int y = 0; y < high; ++y) {
        for (int x = 0; x < wide; ++x) {
            // Red follows the column and blue the row, so a pixel written in the wrong place
            // differs from the background expected there.
            put(canvas.get(), x, y,
                SDL_Color{static_cast<Uint8>(x * 9), 90, static_cast<Uint8>(y * 13), 255});
        }
    }
    return canvas;
}

SoftwareQuad quadOf(SDL_Rect source, SDL_FRect destination, SDL_Color color,
                    SDL_RendererFlip flip = SDL_FLIP_NONE) {
    SoftwareQuad quad;
    quad.source = source;
    quad.destination = destination;
    quad.color = color;
    quad.flip = flip;
    return quad;
}

// One run of the comparison. The paint's red, green and blue tint the picture and its alpha fades
// it; the name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct BlendCase {
    const char* name;
    Uint32 canvasFormat;
    BlendMode blend;
    SDL_Color paint;
};

class SoftwareCopyBlends : public testing::TestWithParam<BlendCase> {};

// SDL's own software blitter is the reference: the same faded, tinted copy through both must
// give the same pixels, give or take rounding.
TEST_P(SoftwareCopyBlends, MatchSdlsBlitter) {
    const BlendCase& c = GetParam();
    constexpr int SIZE = 24;
    SurfacePtr picture = gradientPicture(SIZE, SIZE);
    // Both canvases start out identical, since a blended result depends on what lies beneath it.
    SurfacePtr ours = filledCanvas(SIZE, SIZE, c.canvasFormat);
    SurfacePtr theirs = filledCanvas(SIZE, SIZE, c.canvasFormat);

    SoftwareCopy copy;
    const SDL_Rect all{0, 0, SIZE, SIZE};
    ASSERT_TRUE(copy.draw(*picture, quadOf(all, SDL_FRect{0, 0, SIZE, SIZE}, c.paint), c.blend,
                          *ours, all));
    // SDL takes blend mode, tint and fade as state of the source surface. They are set after our
    // own draw, which gets the same values through the quad and its blend argument.
    SDL_SetSurfaceBlendMode(
        picture.get(), c.blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(picture.get(), c.paint.r, c.paint.g, c.paint.b);
    SDL_SetSurfaceAlphaMod(picture.get(), c.paint.a);
    // SDL_BlitSurface writes the clipped rectangle back into its last argument, so it needs a copy
    // that isn't const.
    SDL_Rect whole = all;
    ASSERT_EQ(SDL_BlitSurface(picture.get(), nullptr, theirs.get(), &whole), 0);

    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const SDL_Color a = at(ours.get(), x, y);
            const SDL_Color b = at(theirs.get(), x, y);
            // Uint8 values are promoted to int before the subtraction, so a negative difference
            // survives until abs. A gap of 2 passes, as with 130 against 132, and 133 would fail.
            const bool close = std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 &&
                               std::abs(a.b - b.b) <= 2 && std::abs(a.a - b.a) <= 2;
            ASSERT_TRUE(close) << "at " << x << "," << y << ": ours " << text(a) << ", SDL's "
                               << text(b);
        }
    }
}

// The cases vary tint, fade and blend mode, and also canvas layout, so that channel order and a
// missing alpha channel are exercised along with the arithmetic.
INSTANTIATE_TEST_SUITE_P(
    TintsFadesAndLayouts, SoftwareCopyBlends,
    testing::Values(
        BlendCase{
            "full_strength", SDL_PIXELFORMAT_ABGR8888, BlendMode::NORMAL, {255, 255, 255, 255}},
        BlendCase{"faded", SDL_PIXELFORMAT_ABGR8888, BlendMode::NORMAL, {255, 255, 255, 100}},
        BlendCase{"tinted_faded", SDL_PIXELFORMAT_ABGR8888, BlendMode::NORMAL, {250, 120, 30, 180}},
        BlendCase{
            "window_layout", SDL_PIXELFORMAT_XRGB8888, BlendMode::NORMAL, {90, 200, 255, 140}},
        BlendCase{"additive", SDL_PIXELFORMAT_ABGR8888, BlendMode::ADDITIVE, {255, 255, 255, 255}},
        BlendCase{"additive_tinted_faded",
                  SDL_PIXELFORMAT_ARGB8888,
                  BlendMode::ADDITIVE,
                  {255, 160, 60, 120}}),
    [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

// A 2 x 2 picture of four opaque colours.
SurfacePtr fourColours() {
    // No two corners share a colour, so a flip or a mix-up of rows and columns shows in the
    // corners alone.
    SurfacePtr picture = surface(2, 2, SDL_PIXELFORMAT_ABGR8888);
    put(picture.get(), 0, 0, SDL_Color{255, 0, 0, 255});
    put(picture.get(), 1, 0, SDL_Color{0, 255, 0, 255});
    put(picture.get(), 0, 1, SDL_Color{0, 0, 255, 255});
    put(picture.get(), 1, 1, SDL_Color{255, 255, 255, 255});
    return picture;
}

// Expected colours of three quarters of the scaled picture; together they tell the flips used
// below apart.
struct PlaceCase {
    const char* name;
    SDL_RendererFlip flip;
    SDL_Color topLeft, topRight, bottomLeft;
};

class SoftwareCopyPlacing : public testing::TestWithParam<PlaceCase> {};

// Scaled up four times, each picture pixel covers a 4 x 4 block; flips mirror the blocks.
TEST_P(SoftwareCopyPlacing, ScalesByNearestPixelAndFlips) {
    const PlaceCase& c = GetParam();
    SurfacePtr picture = fourColours();
    SurfacePtr canvas = surface(10, 10, SDL_PIXELFORMAT_ABGR8888);
    // Clears the canvas to alpha 0, so that a pixel still at alpha 0 after the draw counts as
    // untouched.
    SDL_FillRect(canvas.get(), nullptr, 0);
    SoftwareCopy copy;
    const SDL_Rect all{0, 0, 10, 10};
    ASSERT_TRUE(copy.draw(
        *picture,
        quadOf(SDL_Rect{0, 0, 2, 2}, SDL_FRect{1, 1, 8, 8}, SDL_Color{255, 255, 255, 255}, c.flip),
        BlendMode::NORMAL, *canvas, all));
    // The destination covers pixels 1 to 8, so the blocks span 1 to 4 and 5 to 8. Each pass checks
    // a block's diagonal, including its first and last pixel: canvas x = 5 maps to picture column
    // (5 - 1) / 4 = 1.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(text(at(canvas.get(), i, i)), text(c.topLeft)) << i;
        EXPECT_EQ(text(at(canvas.get(), 4 + i, i)), text(c.topRight)) << i;
        EXPECT_EQ(text(at(canvas.get(), i, 4 + i)), text(c.bottomLeft)) << i;
    }
    EXPECT_EQ(at(canvas.get(), 0, 0).a, 0) << "nothing outside the destination";
    EXPECT_EQ(at(canvas.get(), 9, 9).a, 0) << "nothing outside the destination";
}

constexpr SDL_Color RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255},
    WHITE{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Flips, SoftwareCopyPlacing,
    testing::Values(PlaceCase{"upright", SDL_FLIP_NONE, RED, GREEN, BLUE},
                    PlaceCase{"mirrored", SDL_FLIP_HORIZONTAL, GREEN, RED, WHITE},
                    PlaceCase{"upside_down", SDL_FLIP_VERTICAL, BLUE, WHITE, RED}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// An opaque picture drawn at its own size is copied row by row where the layouts agree, and
// pixel by pixel where they do not; either way the canvas shows the picture's colours.
TEST(SoftwareCopy, AnOpaquePictureAtItsOwnSizeShowsItsColoursInEveryCanvasLayout) {
    SurfacePtr picture = fourColours();
    for (Uint32 format :
         {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888}) {
        SurfacePtr canvas = filledCanvas(4, 4, format);
        SoftwareCopy copy;
        // Source and destination are both 2 x 2, so nothing is scaled. Only this test passes the
        // final true; the other calls leave that argument at its default.
        ASSERT_TRUE(copy.draw(*picture, quadOf(SDL_Rect{0, 0, 2, 2}, SDL_FRect{1, 1, 2, 2}, WHITE),
                              BlendMode::NORMAL, *canvas, SDL_Rect{0, 0, 4, 4}, true));
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        EXPECT_EQ(text(at(canvas.get(), 1, 1)), text(RED));
        EXPECT_EQ(text(at(canvas.get(), 2, 1)), text(GREEN));
        EXPECT_EQ(text(at(canvas.get(), 1, 2)), text(BLUE));
        EXPECT_EQ(text(at(canvas.get(), 2, 2)), text(WHITE));
        // The picture covers columns and rows 1 and 2, so (3, 3) must still hold the background.
        // The temporary canvas lives until the end of the whole statement, long enough for at to
        // read it.
        EXPECT_EQ(text(at(canvas.get(), 3, 3)), text(at(filledCanvas(4, 4, format).get(), 3, 3)))
            << "beside the picture";
    }
}

TEST(SoftwareCopy, DrawsOnlyInsideTheClipAndTheCanvas) {
    SurfacePtr picture = fourColours();
    SurfacePtr canvas = surface(8, 8, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(canvas.get(), nullptr, 0);
    SoftwareCopy copy;
    // Reaches past the canvas's left and top edges; the clip keeps the right half out.
    ASSERT_TRUE(copy.draw(*picture, quadOf(SDL_Rect{0, 0, 2, 2}, SDL_FRect{-4, -4, 16, 16}, WHITE),
                          BlendMode::NORMAL, *canvas, SDL_Rect{0, 0, 4, 8}));
    // Each picture pixel covers 8 canvas pixels from -4 on. Canvas (3, 7) therefore maps to column
    // (3 + 4) / 8 = 0 and row (7 + 4) / 8 = 1, which is blue.
    EXPECT_EQ(text(at(canvas.get(), 0, 0)), text(RED));
    EXPECT_EQ(text(at(canvas.get(), 3, 7)), text(BLUE));
    // Column 4 is the first one outside the clip. Unclipped it would be green, as (4 + 4) / 8 = 1.
    EXPECT_EQ(at(canvas.get(), 4, 0).a, 0);
    EXPECT_EQ(at(canvas.get(), 7, 7).a, 0);
}

TEST(SoftwareCopy, ClearPixelsAndAZeroFadeLeaveTheCanvasAlone) {
    SurfacePtr picture = surface(4, 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(picture.get(), nullptr, 0);  // every pixel fully clear
    SurfacePtr canvas = filledCanvas(4, 4, SDL_PIXELFORMAT_ABGR8888);
    SurfacePtr before = filledCanvas(4, 4, SDL_PIXELFORMAT_ABGR8888);
    SoftwareCopy copy;
    const SDL_Rect all{0, 0, 4, 4};
    ASSERT_TRUE(copy.draw(*picture, quadOf(all, SDL_FRect{0, 0, 4, 4}, WHITE), BlendMode::NORMAL,
                          *canvas, all));
    SurfacePtr opaque = fourColours();
    // Here the picture is opaque and the quad's own alpha is 0. As with the clear picture, draw
    // must return true although no pixel changes.
    ASSERT_TRUE(copy.draw(
        *opaque, quadOf(SDL_Rect{0, 0, 2, 2}, SDL_FRect{0, 0, 4, 4}, SDL_Color{255, 255, 255, 0}),
        BlendMode::NORMAL, *canvas, all));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(text(at(canvas.get(), x, y)), text(at(before.get(), x, y))) << x << "," << y;
        }
    }
}

TEST(SoftwareCopy, LeavesPicturesOfOtherLayoutsToSdl) {
    // Built without the surface helper, which would ask for 32 bits per pixel.
    SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 24, SDL_PIXELFORMAT_RGB24));
    SurfacePtr canvas = surface(4, 4, SDL_PIXELFORMAT_ABGR8888);
    SoftwareCopy copy;
    EXPECT_FALSE(copy.draw(*rgb, quadOf(SDL_Rect{0, 0, 2, 2}, SDL_FRect{0, 0, 2, 2}, WHITE),
                           BlendMode::NORMAL, *canvas, SDL_Rect{0, 0, 4, 4}));
    SurfacePtr picture = fourColours();
    // The source spans columns 1 and 2, but a picture of width 2 ends at column 1, so copying it
    // would read past the row.
    EXPECT_FALSE(copy.draw(*picture, quadOf(SDL_Rect{1, 1, 2, 2}, SDL_FRect{0, 0, 2, 2}, WHITE),
                           BlendMode::NORMAL, *canvas, SDL_Rect{0, 0, 4, 4}))
        << "a source outside the picture";
}

}  // namespace
