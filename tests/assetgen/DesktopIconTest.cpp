// The desktop's icon theme tree: the usual PNG sizes and the scalable SVG, one picture.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <string>

#include "tests/assetgen/AssetFiles.h"

namespace {

using assetfiles::assetsDir;

std::string bytesOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DesktopIcon, EveryHicolorSizeIsAPngOfThatSize) {
    for (const int size : {48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto file = assetsDir() / "icons/hicolor" / folder / "apps/marble-cove.png";
        auto picture = assetfiles::loadPng(file);
        ASSERT_TRUE(picture) << file;
        EXPECT_EQ(cairo_image_surface_get_width(picture.get()), size) << file;
        EXPECT_EQ(cairo_image_surface_get_height(picture.get()), size) << file;
    }
    // The 256 pixel one is the game's own icon picture.
    EXPECT_EQ(bytesOfFile(assetsDir() / "icons/hicolor/256x256/apps/marble-cove.png"),
              bytesOfFile(assetsDir() / "images/icon.png"));
}

TEST(DesktopIcon, TheScalableIconIsAnSvgOfTheDesignSquareInPixels) {
    pugi::xml_document svg;
    const auto file = assetsDir() / "icons/hicolor/scalable/apps/marble-cove.svg";
    ASSERT_TRUE(svg.load_file(file.c_str())) << file;
    const pugi::xml_node root = svg.child("svg");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.attribute("viewBox").value(), "0 0 256 256");
    EXPECT_STREQ(root.attribute("width").value(), "256px");
    EXPECT_STREQ(root.attribute("height").value(), "256px");
    // The bubbles are drawn with gradients, so the drawing is there and not an empty page.
    EXPECT_GE(
        std::distance(root.child("defs").children().begin(), root.child("defs").children().end()),
        3);
}

}  // namespace
