/*
 * Builds a small sheet from drawing callbacks, writes it, and checks how the written texture saves
 * room. SetUp does the whole round trip, from drawing through the files to the parsed frames and
 * the decoded texture, and the tests only inspect the result. One test looks at a frame of a
 * single colour, the other at frames whose pixels are equal.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>

#include "tests/assetgen/AssetFiles.h"
#include "tools/assetgen/FramePicture.h"
#include "tools/assetgen/SpriteSheet.h"

namespace {

namespace fs = std::filesystem;

void fillWith(cairo_t* cr, double w, double h, double red, double alpha) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source_rgba(cr, red, 0.2, 0.4, alpha);
    cairo_fill(cr);
}

void disc(cairo_t* cr, double w, double h, double red) {
    // In a 60 by 60 frame the radius is 20 around (30, 30), so the corners stay transparent and
    // the frame does not count as one colour.
    cairo_arc(cr, w / 2, h / 2, h / 3, 0, 6.283185307179586);
    cairo_set_source_rgba(cr, red, 0.8, 0.3, 1.0);
    cairo_fill(cr);
}

uint32_t pixelAt(cairo_surface_t* texture, int x, int y) {
    // Cairo wants a flush before its pixel memory is read directly. The stride counts bytes, so
    // the row offset is added to the byte pointer before the cast to 32-bit pixels.
    cairo_surface_flush(texture);
    const unsigned char* data = cairo_image_surface_get_data(texture);
    return reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(texture))[x];
}

// A sheet of a veil of one colour, two discs drawn alike and one drawn otherwise, written at
// twice the design size into a fresh folder, as the page's sheets are.
class SheetSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sheet-sharing-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "images");
        // The scale must be set before write. A failed ASSERT in SetUp skips the test body, while
        // TearDown still runs and restores the default.
        ASSERT_TRUE(assetgen::SpriteSheet::setScale(2));
        assetgen::SpriteSheet sheet("shared");
        sheet.add("veil.png", 320, 568,
                  [](cairo_t* cr, double w, double h) { fillWith(cr, w, h, 0.0, 0.45); });
        sheet.add("disc.png", 60, 60, [](cairo_t* cr, double w, double h) { disc(cr, w, h, 0.9); });
        sheet.add("disc_cn.png", 60, 60,
                  [](cairo_t* cr, double w, double h) { disc(cr, w, h, 0.9); });
        sheet.add("other.png", 60, 60,
                  [](cairo_t* cr, double w, double h) { disc(cr, w, h, 0.1); });
        ASSERT_TRUE(sheet.write(dir / "images"));
        auto read = assetfiles::readSheet(dir, "shared");
        ASSERT_TRUE(read);
        written = *read;
        texture = assetfiles::loadPng(dir / "images" / "shared.png");
        ASSERT_TRUE(texture);
    }
    void TearDown() override {
        assetgen::SpriteSheet::setScale(assetgen::SpriteSheet::DEFAULT_SCALE);
        fs::remove_all(dir);
    }

    fs::path dir;
    assetfiles::Sheet written;
    assetfiles::Surface texture;
};

TEST_F(SheetSharingTest, AFrameOfOneColourKeepsAFewPixelsOfItAndItsDesignSize) {
    const assetfiles::Frame& veil = written.frames.at("veil.png");
    EXPECT_EQ(veil.width, 320.0);
    EXPECT_EQ(veil.height, 568.0);
    EXPECT_EQ(veil.w, assetgen::FramePicture::UNIFORM_SIDE);
    EXPECT_EQ(veil.h, assetgen::FramePicture::UNIFORM_SIDE);
    // Its border pixels repeat into the padding, so that filtering at its edges stays its colour.
    const uint32_t colour = pixelAt(texture.get(), veil.x, veil.y);
    // The top byte of a pixel is its alpha; the veil is drawn at 0.45, so it must not come out as
    // empty texture.
    EXPECT_NE(colour >> 24, 0u);
    // Both loops run one pixel past the frame on each side: for x = 1 and w = 4 they visit columns
    // 0 to 5.
    for (int y = veil.y - 1; y <= veil.y + veil.h; ++y) {
        for (int x = veil.x - 1; x <= veil.x + veil.w; ++x) {
            // A frame at the border of the texture has no padding on that side, so such points are
            // skipped.
            if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(texture.get()) ||
                y >= cairo_image_surface_get_height(texture.get())) {
                continue;
            }
            EXPECT_EQ(pixelAt(texture.get(), x, y), colour) << x << "," << y;
        }
    }
    // The whole texture must be smaller than the veil alone would be at twice its size, 640 * 1136
    // = 727040 pixels.
    EXPECT_LT(cairo_image_surface_get_width(texture.get()) *
                  cairo_image_surface_get_height(texture.get()),
              320 * 2 * 568 * 2);
}

TEST_F(SheetSharingTest, FramesOfTheSamePixelsShowOneRectangleAndOthersTheirOwn) {
    const assetfiles::Frame& disc = written.frames.at("disc.png");
    const assetfiles::Frame& twin = written.frames.at("disc_cn.png");
    const assetfiles::Frame& other = written.frames.at("other.png");
    EXPECT_EQ(std::make_tuple(twin.x, twin.y, twin.w, twin.h),
              std::make_tuple(disc.x, disc.y, disc.w, disc.h));
    EXPECT_EQ(twin.width, 60.0);
    EXPECT_EQ(disc.w, 120);
    EXPECT_NE(std::make_pair(other.x, other.y), std::make_pair(disc.x, disc.y));
    EXPECT_EQ(other.w, 120);
    // The frames are 120 pixels wide, so (60, 60) is their centre and lies inside both discs,
    // where only the red part differs.
    EXPECT_NE(pixelAt(texture.get(), other.x + 60, other.y + 60),
              pixelAt(texture.get(), disc.x + 60, disc.y + 60));
}

}  // namespace
