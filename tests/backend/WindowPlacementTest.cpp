/*
 * Checks that a WindowPlacement survives being written as text and read back, that damaged text
 * yields an empty optional, and that isOnAScreen tells whether a saved position still fits the
 * given screens.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/WindowPlacement.h"

using reef::WindowPlacement;

namespace {

TEST(WindowPlacement, ReadsWhatItWrites) {
    WindowPlacement placement;
    placement.area = {-200, 35, 540, 960};
    placement.fullscreen = true;
    const auto read = WindowPlacement::parse(placement.format());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->area.x, -200);
    EXPECT_EQ(read->area.y, 35);
    EXPECT_EQ(read->area.width, 540);
    EXPECT_EQ(read->area.height, 960);
    EXPECT_TRUE(read->fullscreen);
}

TEST(WindowPlacement, ADamagedTextGivesNothing) {
    // Besides wrong words and missing fields, the texts cover a flag other than 0 or 1, sizes too
    // small or too large, trailing text, a fraction and a number beyond the int range.
    for (const char* text :
         {"", "window", "window 1 2 300 400", "window 1 2 300 400 2", "window 1 2 30 400 0",
          "window 1 2 300 99999 0", "window 1 2 300 400 0 extra", "frame 1 2 300 400 0",
          "window a 2 300 400 0", "window 1 2 300.5 400 0", "window 99999999999 2 300 400 0",
          "\x01\xff garbage"}) {
        EXPECT_FALSE(WindowPlacement::parse(text).has_value()) << text;
    }
}

TEST(WindowPlacement, AWindowIsOnAScreenWhenItsTopShowsThere) {
    const std::vector<WindowPlacement::Area> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowPlacement::Area area;
        bool onScreen;
    };
    // At x = -480 a 540 wide window still shows 60 pixels, while at -600 it ends at -60. At y =
    // 1070 just 10 rows of the first screen remain.
    for (const Case& c : {Case{{100, 100, 540, 960}, true}, Case{{2000, 10, 540, 960}, true},
                          Case{{-480, 100, 540, 960}, true}, Case{{-600, 100, 540, 960}, false},
                          Case{{100, -50, 540, 960}, false}, Case{{100, 1070, 540, 960}, false},
                          Case{{5000, 100, 540, 960}, false}}) {
        WindowPlacement placement;
        placement.area = c.area;
        EXPECT_EQ(placement.isOnAScreen(screens), c.onScreen) << c.area.x << "," << c.area.y;
    }
}

}  // namespace
