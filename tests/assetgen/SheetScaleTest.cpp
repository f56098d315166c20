/*
 * Writes one generated sheet to a temporary folder at two scales and compares what is read back
 * from disk. The scale is static state of SpriteSheet, so writeAt sets it before it fetches and
 * writes the sheet, and TearDown puts it back. The other test feeds setScale values it must reject
 * and reads the stored scale after each.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/assetgen/AssetFiles.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/SpriteSheet.h"

namespace {

namespace fs = std::filesystem;

// The records sheet written at the given scale into a fresh folder; the scale goes back to the
// default afterwards, as the other tests expect it.
class SheetScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder;
        // remove_all then clears what an earlier run with the same id left.
        dir = fs::temp_directory_path() / ("sheet-scale-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        assetgen::SpriteSheet::setScale(assetgen::SpriteSheet::DEFAULT_SCALE);
        fs::remove_all(dir);
    }

    std::optional<assetfiles::Sheet> writeAt(int scale, const std::string& folder) {
        EXPECT_TRUE(assetgen::SpriteSheet::setScale(scale));
        fs::create_directories(dir / folder / "images");
        for (const assetgen::SpriteSheet& sheet : assetgen::AssetGenerator::sheets()) {
            if (sheet.name() == NAME) {
                EXPECT_TRUE(sheet.write(dir / folder / "images"));
            }
        }
        return assetfiles::readSheet(dir / folder, NAME);
    }

    static constexpr const char* NAME = "achivement";
    fs::path dir;
};

TEST_F(SheetScaleTest, TwiceTheScaleDrawsEveryFrameAtTwiceItsSizeWithTheSameDesignSize) {
    auto single = writeAt(1, "one");
    auto twice = writeAt(2, "two");
    ASSERT_TRUE(single && twice);
    EXPECT_EQ(twice->scale, 2.0);
    ASSERT_EQ(twice->frames.size(), single->frames.size());
    for (const auto& [name, frame] : twice->frames) {
        const assetfiles::Frame& design = single->frames.at(name);
        EXPECT_EQ(frame.width, design.width) << name;
        EXPECT_EQ(frame.height, design.height) << name;
        // Stored pixels follow the rounded design size, so a design width of 60 needs 120 here.
        // This holds only while the sheet has no one-colour frame, as those keep just a few
        // pixels.
        EXPECT_EQ(frame.w, std::lround(design.width * 2)) << name;
        EXPECT_EQ(frame.h, std::lround(design.height * 2)) << name;
    }
    auto texture = assetfiles::loadPng(dir / "two" / "images" / twice->texture);
    ASSERT_TRUE(texture);
    auto small = assetfiles::loadPng(dir / "one" / "images" / single->texture);
    ASSERT_TRUE(small);
    // Asks for more than one and a half times the width, not exactly double: against 400 pixels,
    // 601 passes and 600 fails.
    EXPECT_GT(cairo_image_surface_get_width(texture.get()),
              cairo_image_surface_get_width(small.get()) * 3 / 2);
}

TEST_F(SheetScaleTest, AScaleOutsideOneToFourIsRefusedAndChangesNothing) {
    ASSERT_TRUE(assetgen::SpriteSheet::setScale(2));
    for (int scale : {0, -1, assetgen::SpriteSheet::MAX_SCALE + 1}) {
        EXPECT_FALSE(assetgen::SpriteSheet::setScale(scale)) << scale;
        EXPECT_EQ(assetgen::SpriteSheet::scale(), 2) << scale;
    }
}

}  // namespace
