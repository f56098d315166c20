/*
 * Checks how the 640 by 1136 design area is fitted into a window and how points are converted
 * between the two. One table of windows feeds two tests: the first compares the scale and
 * viewport, the second sends points through the mapping and back. Two further tests cover points
 * in the bars and a window with no area.
 */
#include <gtest/gtest.h>

#include "engine/backend/common/Letterbox.h"

using reef::Letterbox;
using reef::Rect;
using reef::Size;
using reef::Vec2;

namespace {

const Size DESIGN(640.0f, 1136.0f);

struct FitCase {
    const char* name;
    Size window;
    float scale;
    Rect viewport;  // window pixels, top-left origin
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class LetterboxFit : public testing::TestWithParam<FitCase> {};

// The scale is the smaller of the width and height ratios, which keeps the whole design area
// visible, and the space left over is split evenly between two bars.
TEST_P(LetterboxFit, DesignAreaIsWholeCentredAndUniformlyScaled) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::fit(c.window, DESIGN);
    EXPECT_FLOAT_EQ(box.getScale(), c.scale);
    EXPECT_FLOAT_EQ(box.getViewport().getMinX(), c.viewport.getMinX());
    EXPECT_FLOAT_EQ(box.getViewport().getMinY(), c.viewport.getMinY());
    EXPECT_FLOAT_EQ(box.getViewport().size.width, c.viewport.size.width);
    EXPECT_FLOAT_EQ(box.getViewport().size.height, c.viewport.size.height);
}

TEST_P(LetterboxFit, WindowCornersOfTheViewportAreDesignCorners) {
    const FitCase& c = GetParam();
    const Letterbox box = Letterbox::fit(c.window, DESIGN);
    const Rect view = c.viewport;
    struct Corner {
        Vec2 window;
        Vec2 design;
    };
    // Window y grows downwards and design y upwards, so the top of the viewport pairs with 1136
    // and the bottom with 0.
    const Corner corners[] = {
        {Vec2(view.getMinX(), view.getMinY()), Vec2(0.0f, 1136.0f)},
        {Vec2(view.getMaxX(), view.getMinY()), Vec2(640.0f, 1136.0f)},
        {Vec2(view.getMinX(), view.getMaxY()), Vec2(0.0f, 0.0f)},
        {Vec2(view.getMaxX(), view.getMaxY()), Vec2(640.0f, 0.0f)},
        {Vec2(c.window.width / 2, c.window.height / 2), Vec2(320.0f, 568.0f)},
    };
    for (const Corner& corner : corners) {
        const Vec2 design = box.windowToDesign(corner.window);
        EXPECT_NEAR(design.x, corner.design.x, 1e-3) << corner.window.x << "," << corner.window.y;
        EXPECT_NEAR(design.y, corner.design.y, 1e-3) << corner.window.x << "," << corner.window.y;
        // Goes back from the computed point, not the expected one, so the two conversions must
        // undo each other.
        const Vec2 back = box.designToWindow(design);
        EXPECT_NEAR(back.x, corner.window.x, 1e-3);
        EXPECT_NEAR(back.y, corner.window.y, 1e-3);
    }
}

// For "small_landscape" the ratios are 800 / 640 = 1.25 and 568 / 1136 = 0.5. The scale is 0.5,
// the viewport 320 by 568, and its left edge (800 - 320) / 2 = 240.
INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    testing::Values(FitCase{"exact", Size(640, 1136), 1.0f, Rect(0, 0, 640, 1136)},
                    FitCase{"double", Size(1280, 2272), 2.0f, Rect(0, 0, 1280, 2272)},
                    FitCase{"wide", Size(1920, 1136), 1.0f, Rect(640, 0, 640, 1136)},
                    FitCase{"tall", Size(640, 2272), 1.0f, Rect(0, 568, 640, 1136)},
                    FitCase{"square", Size(1136, 1136), 1.0f, Rect(248, 0, 640, 1136)},
                    FitCase{"small_landscape", Size(800, 568), 0.5f, Rect(240, 0, 320, 568)},
                    FitCase{"half_width_tall", Size(320, 1136), 0.5f, Rect(0, 284, 320, 568)}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// Points are not clamped to the design area: the viewport starts at x 640, so window x 100 becomes
// -540 and 1800 becomes 1160.
TEST(Letterbox, ClickInTheBarsMapsOutsideTheDesignArea) {
    const Letterbox box = Letterbox::fit(Size(1920, 1136), DESIGN);
    EXPECT_LT(box.windowToDesign(Vec2(100, 500)).x, 0.0f);
    EXPECT_GT(box.windowToDesign(Vec2(1800, 500)).x, 640.0f);
}

// A scale of 0 would make the conversion divide by zero; the result here may be any finite point.
TEST(Letterbox, WindowWithNoAreaKeepsAFiniteMapping) {
    const Letterbox box = Letterbox::fit(Size(0, 0), DESIGN);
    const Vec2 design = box.windowToDesign(Vec2(10, 10));
    EXPECT_TRUE(std::isfinite(design.x));
    EXPECT_TRUE(std::isfinite(design.y));
}

}  // namespace
