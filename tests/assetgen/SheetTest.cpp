/*
 * Checks the generated sheets on disk against the manifest of what the game needs. The
 * parameterised tests take a sheet or an animation from the manifest, parse the plist, decode the
 * texture where pixels matter, and compare the two. The FrameSizes tests work on design sizes
 * alone, since those decide the layout, while the last tests look at bubble colours and at
 * pictures that belong to no sheet. Nothing is cached between tests: each reads its files again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "tests/assetgen/AssetFiles.h"
#include "tests/assetgen/AssetManifest.h"

namespace {

using assetfiles::assetsDir;

class SheetTest : public ::testing::TestWithParam<manifest::Sheet> {};

// Whether every pixel of a rectangle of the texture has one colour.
bool isUniform(cairo_surface_t* texture, const assetfiles::Frame& frame) {
    // Pixels are compared as raw 32-bit values, so a difference in alpha alone also counts. The
    // top left pixel is the reference, and the first one that differs ends the scan.
    cairo_surface_flush(texture);
    const unsigned char* data = cairo_image_surface_get_data(texture);
    const int stride = cairo_image_surface_get_stride(texture);
    const uint32_t colour = reinterpret_cast<const uint32_t*>(data + frame.y * stride)[frame.x];
    for (int row = frame.y; row < frame.y + frame.h; ++row) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(data + row * stride);
        for (int col = frame.x; col < frame.x + frame.w; ++col) {
            if (pixels[col] != colour) return false;
        }
    }
    return true;
}

TEST_P(SheetTest, HoldsEveryFrameTheGameNamesAtItsSize) {
    const manifest::Sheet& expected = GetParam();
    auto sheet = assetfiles::readSheet(assetsDir(), expected.name);
    ASSERT_TRUE(sheet) << "images/" << expected.name << ".plist does not parse";
    for (const auto& range : expected.frames) {
        for (const auto& name : manifest::frameNames(range)) {
            auto found = sheet->frames.find(name);
            // An ASSERT leaves the test at the first missing frame, which keeps the end iterator
            // from being dereferenced below.
            ASSERT_NE(found, sheet->frames.end()) << expected.name << " lacks " << name;
            // A range with width 0 states no size, so its frames only have to exist.
            if (range.width > 0) {
                EXPECT_EQ(found->second.width, range.width) << name;
                EXPECT_EQ(found->second.height, range.height) << name;
            }
        }
    }
}

TEST_P(SheetTest, FramesLieInsideTheirTextureAtTheDesignSize) {
    const manifest::Sheet& expected = GetParam();
    auto sheet = assetfiles::readSheet(assetsDir(), expected.name);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->texture, expected.name + ".png");
    EXPECT_EQ(sheet->scale, 1.0);
    auto texture = assetfiles::loadPng(assetsDir() / "images" / sheet->texture);
    ASSERT_TRUE(texture) << sheet->texture << " does not decode";
    int textureW = cairo_image_surface_get_width(texture.get());
    int textureH = cairo_image_surface_get_height(texture.get());
    // Graphics drivers commonly refuse textures longer than 4096 pixels on a side.
    EXPECT_LE(textureW, 4096);
    EXPECT_LE(textureH, 4096);
    for (const auto& [name, frame] : sheet->frames) {
        EXPECT_GE(frame.x, 0) << name;
        EXPECT_GE(frame.y, 0) << name;
        EXPECT_LE(frame.x + frame.w, textureW) << name;
        EXPECT_LE(frame.y + frame.h, textureH) << name;
        // A frame of one colour keeps only a few pixels of it; any other all of its own.
        if (frame.w != std::lround(frame.width * sheet->scale) ||
            frame.h != std::lround(frame.height * sheet->scale)) {
            // Reached only when the stored size is not the rounded design size. Such a frame may
            // be smaller but not larger, and must be uniform, or part of its picture would be
            // lost.
            EXPECT_LE(frame.w, std::lround(frame.width * sheet->scale)) << name;
            EXPECT_LE(frame.h, std::lround(frame.height * sheet->scale)) << name;
            EXPECT_TRUE(isUniform(texture.get(), frame)) << name << " is cut short";
        }
        // Catches a drawing that left nothing behind: at least some of the frame has to be
        // visible.
        EXPECT_GT(
            assetfiles::measure(texture.get(), frame.x, frame.y, frame.w, frame.h).visibleShare,
            0.0)
            << name << " is empty";
    }
}

TEST_P(SheetTest, FramesDoNotOverlapInTheTexture) {
    auto sheet = assetfiles::readSheet(assetsDir(), GetParam().name);
    ASSERT_TRUE(sheet);
    // The frames are copied from the map into a vector so that each pair can be visited once by
    // index.
    std::vector<std::pair<std::string, assetfiles::Frame>> frames(sheet->frames.begin(),
                                                                  sheet->frames.end());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            const auto& a = frames[i].second;
            const auto& b = frames[j].second;
            // Rectangles are apart when one ends at or before the start of the other on either
            // axis. With x = 0 and w = 10, a neighbour at x = 10 only touches and passes, while
            // one at x = 9 in the same rows overlaps.
            bool apart =
                a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            // Frames of the same pixels show one rectangle.
            bool shared = a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
            EXPECT_TRUE(apart || shared) << frames[i].first << " overlaps " << frames[j].first;
        }
    }
}

// The sheet name becomes the end of the test name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EverySheet, SheetTest, ::testing::ValuesIn(manifest::sheets()),
                         [](const auto& info) { return info.param.name; });

// An unreadable sheet and a missing frame both give nullopt, so one ASSERT in the caller covers
// both. The frame is returned by value because the parsed sheet ends with this call.
std::optional<assetfiles::Frame> frameOf(const std::string& sheetName, const std::string& frame) {
    auto sheet = assetfiles::readSheet(assetsDir(), sheetName);
    if (!sheet || !sheet->frames.count(frame)) {
        return std::nullopt;
    }
    return sheet->frames.at(frame);
}

TEST(FrameSizes, TheCeilingBlockReachesFarAboveItsBottomAndSpansTheBoard) {
    auto compressor = frameOf("game_common", "compressor.png");
    ASSERT_TRUE(compressor);
    EXPECT_GE(compressor->height, 1100.0);
    EXPECT_GE(compressor->width, 512.0);
}

TEST(FrameSizes, TheGunAndTheCurrentBubbleSitBelowTheDeadLine) {
    constexpr double DEAD_LINE = 192.0;
    constexpr double GUN_ABOVE_BASE = 40.0;  // base height + 52 offset − 12 gun offset
    constexpr double BUBBLE_R = 32.0;
    auto base = frameOf("game_common", "shooter_base.png");
    ASSERT_TRUE(base);
    EXPECT_LE(base->height, 120.0);
    // With the tallest base allowed above, 120 + 40 + 32 = 192 meets the line exactly; a taller
    // one would push the bubble over it.
    EXPECT_LE(base->height + GUN_ABOVE_BASE + BUBBLE_R, DEAD_LINE);
}

TEST(FrameSizes, LevelStarsHaveTheSizeOfTheLevelBlock) {
    auto block = frameOf("level_common", "level_block.png");
    ASSERT_TRUE(block);
    // Zero stars has a picture too: the loop asks for star_000.png up to star_003.png.
    for (int stars = 0; stars <= 3; ++stars) {
        char name[32];
        std::snprintf(name, sizeof name, "star_%03d.png", stars);
        auto star = frameOf("level_common", name);
        ASSERT_TRUE(star) << name;
        EXPECT_EQ(star->width, block->width) << name;
        EXPECT_EQ(star->height, block->height) << name;
    }
    EXPECT_LE(block->width, 110.0) << "blocks stand 110 apart and must not touch";
}

TEST(FrameSizes, ItemsAreBigEnoughForAThumbAndBothPicturesMatch) {
    constexpr double THUMB = 64.0;
    for (const auto& expected : manifest::sheets()) {
        auto sheet = assetfiles::readSheet(assetsDir(), expected.name);
        ASSERT_TRUE(sheet);
        for (const auto& [name, frame] : sheet->frames) {
            // The pair is found by name: "play_normal.png" has to come with "play_selected.png".
            // Names without the ending are not items and are skipped.
            auto at = name.rfind("_normal.png");
            if (at == std::string::npos) {
                continue;
            }
            EXPECT_GE(std::min(frame.width, frame.height), THUMB) << name;
            std::string selected = name.substr(0, at) + "_selected.png";
            // This has to be an ASSERT, since at() below throws when the name is missing.
            ASSERT_TRUE(sheet->frames.count(selected)) << selected;
            EXPECT_EQ(sheet->frames.at(selected).width, frame.width) << selected;
            EXPECT_EQ(sheet->frames.at(selected).height, frame.height) << selected;
        }
    }
}

TEST(FrameSizes, ItemsSharedBetweenSheetsHaveOneSize) {
    // Frame names are global: whichever sheet loaded last wins, so both must fit the layout.
    std::map<std::string, std::pair<double, double>> seen;
    std::set<std::string> sharedOnPurpose = {"black.png", "star.png"};
    for (const auto& expected : manifest::sheets()) {
        auto sheet = assetfiles::readSheet(assetsDir(), expected.name);
        ASSERT_TRUE(sheet);
        for (const auto& [name, frame] : sheet->frames) {
            if (sharedOnPurpose.count(name)) {
                continue;
            }
            // emplace keeps the first size seen for a name and leaves it alone on later sheets, so
            // every repeat is compared with that first one.
            auto [it, fresh] = seen.emplace(name, std::make_pair(frame.width, frame.height));
            if (!fresh) {
                EXPECT_EQ(it->second, std::make_pair(frame.width, frame.height))
                    << name << " differs in " << expected.name;
            }
        }
    }
}

class AnimationTest : public ::testing::TestWithParam<manifest::FrameRange> {};

// Only the first sheet that holds the opening frame is examined; the rest of the range must be in
// that same sheet. Sizes are compared with the first frame, pixels with the frame just before, and
// a range found in no sheet fails at the end.
TEST_P(AnimationTest, EveryFrameExistsAtOneSizeAndEachStepChangesThePicture) {
    const auto& range = GetParam();
    std::vector<std::string> names = manifest::frameNames(range);
    for (const auto& expected : manifest::sheets()) {
        auto sheet = assetfiles::readSheet(assetsDir(), expected.name);
        ASSERT_TRUE(sheet);
        if (!sheet->frames.count(names.front())) {
            continue;
        }
        auto texture = assetfiles::loadPng(assetsDir() / "images" / sheet->texture);
        ASSERT_TRUE(texture);
        cairo_surface_flush(texture.get());
        const unsigned char* data = cairo_image_surface_get_data(texture.get());
        int stride = cairo_image_surface_get_stride(texture.get());
        const assetfiles::Frame& first = sheet->frames.at(names.front());
        for (std::size_t i = 1; i < names.size(); ++i) {
            ASSERT_TRUE(sheet->frames.count(names[i])) << names[i];
            const assetfiles::Frame& a = sheet->frames.at(names[i - 1]);
            const assetfiles::Frame& b = sheet->frames.at(names[i]);
            EXPECT_EQ(b.width, first.width) << names[i];
            EXPECT_EQ(b.height, first.height) << names[i];
            long differing = 0;
            // Stored sizes can differ even when design sizes agree, because a one-colour frame is
            // cut down. The smaller height and width keep the reads inside both frames.
            for (int row = 0; row < std::min(a.h, b.h); ++row) {
                const auto* pa =
                    reinterpret_cast<const uint32_t*>(data + (a.y + row) * stride) + a.x;
                const auto* pb =
                    reinterpret_cast<const uint32_t*>(data + (b.y + row) * stride) + b.x;
                for (int col = 0; col < std::min(a.w, b.w); ++col) {
                    // The comparison adds 0 or 1. Two steps that share one rectangle are compared
                    // with themselves, give 0 and fail; 21 differing pixels are the least that
                    // pass.
                    differing += pa[col] != pb[col];
                }
            }
            EXPECT_GT(differing, 20) << names[i - 1] << " and " << names[i] << " look the same";
        }
        return;
    }
    FAIL() << "no sheet holds " << names.front();
}

INSTANTIATE_TEST_SUITE_P(EveryAnimation, AnimationTest, ::testing::ValuesIn(manifest::animations()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // part before the number is taken and other characters are replaced:
                             // "explode_%03d.png" becomes "fexplode_". A format without a percent
                             // sign is used whole, and two formats with the same start would
                             // clash.
                             std::string name =
                                 info.param.format.substr(0, info.param.format.find('%'));
                             for (char& c : name) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // can hold, hence the cast.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return "f" + name;
                         });

TEST(Bubbles, TheEightColoursDifferInHueOrBrightness) {
    auto sheet = assetfiles::readSheet(assetsDir(), "bubbles");
    ASSERT_TRUE(sheet);
    auto texture = assetfiles::loadPng(assetsDir() / "images" / sheet->texture);
    ASSERT_TRUE(texture);
    std::vector<assetfiles::Coverage> colours;
    for (char c = 'a'; c <= 'h'; ++c) {
        const auto& f = sheet->frames.at(std::string(1, c) + ".png");
        colours.push_back(assetfiles::measure(texture.get(), f.x, f.y, f.w, f.h));
        // A ball of nearly the cell's diameter covers close to pi / 4 of the square.
        EXPECT_GT(colours.back().opaqueShare, 0.62) << c << " should fill its cell";
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            // Straight-line distance between the average colours, over all 28 pairs. A gap of 0.1
            // in each channel gives about 0.173 and passes; 0.08 in each gives about 0.139 and
            // fails.
            double d = std::hypot(colours[i].r - colours[j].r, colours[i].g - colours[j].g,
                                  colours[i].b - colours[j].b);
            EXPECT_GT(d, 0.15) << char('a' + i) << " and " << char('a' + j) << " look alike";
        }
    }
}

TEST(WholePictures, DecodeAtTheirPixelSize) {
    struct Case {
        std::string file;
        int width;
        int height;
    };
    // These pictures are loaded directly, with no plist to give a design size, so their real pixel
    // size is what counts.
    const Case cases[] = {{"images/loading.png", 640, 1136}, {"images/icon.png", 256, 256}};
    for (const auto& c : cases) {
        auto picture = assetfiles::loadPng(assetsDir() / c.file);
        ASSERT_TRUE(picture) << c.file;
        EXPECT_EQ(cairo_image_surface_get_width(picture.get()), c.width) << c.file;
        EXPECT_EQ(cairo_image_surface_get_height(picture.get()), c.height) << c.file;
    }
}

}  // namespace
