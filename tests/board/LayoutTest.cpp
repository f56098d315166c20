/*
 * Checks the screen metrics that Layout works out from a window size and a platform number, and
 * the random helper in GameUtils. The metrics are static members that an init call rewrites, so
 * there is one set for the whole process. Tests that read them call an init first, and the fixture
 * brings the design size of 640 by 1136 back for whatever runs next. The design size is compared
 * with a long table, the other screen cases with a selection of values that shows how the board is
 * placed. GameUtils keeps its generator between calls too, so its tests set a seed before they
 * draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"

namespace {

// Pairs a metric with its expected value. The table is built before any test runs init, so it
// holds the address of the member and the test reads the value through it later.
struct Metric {
    const char* name;
    const int* member;
    int expected;
};

// The last column of the metrics tables: the values at the design size.
const std::vector<Metric> DESIGN_METRICS = {
    {"WIDTH", &Layout::WIDTH, 640},
    {"HEIGHT", &Layout::HEIGHT, 1136},
    {"HALF_WIDTH", &Layout::HALF_WIDTH, 320},
    {"HALF_HEIGHT", &Layout::HALF_HEIGHT, 568},
    {"BUBBLE_R", &Layout::BUBBLE_R, 32},
    {"BUBBLE_D", &Layout::BUBBLE_D, 64},
    {"LONG_COL_NUM", &Layout::LONG_COL_NUM, 8},
    {"SHORT_COL_NUM", &Layout::SHORT_COL_NUM, 7},
    {"COL_MAX_POS", &Layout::COL_MAX_POS, 7},
    {"ROW_NUM", &Layout::ROW_NUM, 80},
    {"ROW_MAX_POS", &Layout::ROW_MAX_POS, 79},
    {"ROW_GAP", &Layout::ROW_GAP, 54},
    {"BOUND_X_MIN", &Layout::BOUND_X_MIN, 64},
    {"BOUND_X_MAX", &Layout::BOUND_X_MAX, 576},
    {"COL_ODD_MIN_X", &Layout::COL_ODD_MIN_X, 96},
    {"COL_EVEN_MIN_X", &Layout::COL_EVEN_MIN_X, 128},
    {"TOP_BAR", &Layout::TOP_BAR, 130},
    {"BOUND_Y_MAX", &Layout::BOUND_Y_MAX, 1006},
    {"ROW_MAX_Y", &Layout::ROW_MAX_Y, 974},
    {"MIN_SHOOTER_LINE_Y", &Layout::MIN_SHOOTER_LINE_Y, 192},
    {"BOUND_Y_MIN", &Layout::BOUND_Y_MIN, 192},
    {"MOVE_DELTA", &Layout::MOVE_DELTA, 10},
    {"SECOND_LEVEL_MOVE_DELTA", &Layout::SECOND_LEVEL_MOVE_DELTA, 6},
    {"SHOOTER_DEFAULT_X", &Layout::SHOOTER_DEFAULT_X, 320},
    {"COMPRESSOR_X", &Layout::COMPRESSOR_X, 320},
    {"COMPRESSOR_BOTTOM_Y", &Layout::COMPRESSOR_BOTTOM_Y, 982},
    {"SHOOTER_BASE_V_OFFSET", &Layout::SHOOTER_BASE_V_OFFSET, 52},
    {"SHOOTER_NEXT_V_OFFSET", &Layout::SHOOTER_NEXT_V_OFFSET, 61},
    {"SHOOTER_GUN_V_OFFSET", &Layout::SHOOTER_GUN_V_OFFSET, 12},
    {"TOP_SCORE_X", &Layout::TOP_SCORE_X, 132},
    {"TOP_SCORE_Y", &Layout::TOP_SCORE_Y, 70},
    {"TOP_LEVEL_X", &Layout::TOP_LEVEL_X, 508},
    {"TOP_LEVEL_Y", &Layout::TOP_LEVEL_Y, 70},
    {"PUZZLE_STAR_ONE_X", &Layout::PUZZLE_STAR_ONE_X, 146},
    {"PUZZLE_STAR_ONE_Y", &Layout::PUZZLE_STAR_ONE_Y, 1012},
    {"PUZZLE_STAR_TWO_X", &Layout::PUZZLE_STAR_TWO_X, 214},
    {"PUZZLE_STAR_TWO_Y", &Layout::PUZZLE_STAR_TWO_Y, 1012},
    {"PUZZLE_STAR_THREE_X", &Layout::PUZZLE_STAR_THREE_X, 262},
    {"PUZZLE_STAR_THREE_Y", &Layout::PUZZLE_STAR_THREE_Y, 1012},
    {"LEVEL_MAX_Y", &Layout::LEVEL_MAX_Y, 800},
    {"MENU_PAUSE_X", &Layout::MENU_PAUSE_X, 50},
    {"MENU_PAUSE_Y", &Layout::MENU_PAUSE_Y, 102},
    {"SHAKE_MIN", &Layout::SHAKE_MIN, 4},
    {"SHAKE_MAX", &Layout::SHAKE_MAX, 20},
    {"LAYER_PAUSE_WORD_GAP", &Layout::LAYER_PAUSE_WORD_GAP, 24},
    {"PAUSE_ARCADE_HIGHSCORE_GAP", &Layout::PAUSE_ARCADE_HIGHSCORE_GAP, 60},
    {"PAUSE_ARCADE_MENU_GAP", &Layout::PAUSE_ARCADE_MENU_GAP, 30},
    {"PAUSE_CLASSIC_LEVEL_GAP", &Layout::PAUSE_CLASSIC_LEVEL_GAP, 20},
    {"PAUSE_CLASSIC_MENU_GAP", &Layout::PAUSE_CLASSIC_MENU_GAP, 40},
    {"PAUSE_PUZZLE_LEVEL_GAP", &Layout::PAUSE_PUZZLE_LEVEL_GAP, 20},
    {"PAUSE_PUZZLE_MENU_GAP", &Layout::PAUSE_PUZZLE_MENU_GAP, 40},
    {"LEVEL_LAYER_BG_X", &Layout::LEVEL_LAYER_BG_X, 320},
    {"LEVEL_LAYER_BG_Y", &Layout::LEVEL_LAYER_BG_Y, 568},
    {"LEVEL_LAYER_TOP_GAP", &Layout::LEVEL_LAYER_TOP_GAP, 50},
    {"LEVEL_LAYER_BOTTOM_GAP", &Layout::LEVEL_LAYER_BOTTOM_GAP, 30},
    {"LEVEL_LAYER_LEFT_GAP", &Layout::LEVEL_LAYER_LEFT_GAP, 40},
    {"LEVEL_LAYER_RIGHT_GAP", &Layout::LEVEL_LAYER_RIGHT_GAP, 40},
    {"LEVEL_LAYER_ITEM_GAP", &Layout::LEVEL_LAYER_ITEM_GAP, 40},
    {"LEVEL_CLEARD_MID_STAR_X", &Layout::LEVEL_CLEARD_MID_STAR_X, 320},
    {"LEVEL_CLEARD_MID_STAR_Y", &Layout::LEVEL_CLEARD_MID_STAR_Y, 598},
    {"LEVEL_CLEARD_STAR_GAP", &Layout::LEVEL_CLEARD_STAR_GAP, 40},
    {"LEVEL_CLEARD_STAR_OFFSET", &Layout::LEVEL_CLEARD_STAR_OFFSET, 60},
    {"MENU_LOGO_X", &Layout::MENU_LOGO_X, 320},
    {"MENU_LOGO_Y", &Layout::MENU_LOGO_Y, 818},
    {"MENU_BUTTON_TOP_X", &Layout::MENU_BUTTON_TOP_X, 320},
    {"MENU_BUTTON_TOP_Y", &Layout::MENU_BUTTON_TOP_Y, 628},
    {"MENU_SOUND_X", &Layout::MENU_SOUND_X, 100},
    {"MENU_SOUND_Y", &Layout::MENU_SOUND_Y, 168},
    {"MENU_RANK_X", &Layout::MENU_RANK_X, 540},
    {"MENU_RANK_Y", &Layout::MENU_RANK_Y, 168},
    {"EXIT_LAYER_TOP_GAP", &Layout::EXIT_LAYER_TOP_GAP, 30},
    {"EXIT_LAYER_RIGHT_GAP", &Layout::EXIT_LAYER_RIGHT_GAP, 15},
    {"EXIT_LAYER_BOTTOM_GAP", &Layout::EXIT_LAYER_BOTTOM_GAP, 15},
    {"EXIT_LAYER_LEFT_GAP", &Layout::EXIT_LAYER_LEFT_GAP, 15},
    {"WORLD_PIC_WIDTH", &Layout::WORLD_PIC_WIDTH, 700},
    {"WORLD_STAR_GAP", &Layout::WORLD_STAR_GAP, 40},
    {"WORLD_GESTURE_LENGTH", &Layout::WORLD_GESTURE_LENGTH, 60},
    {"WORLD_CLICK_MOVE_LENGTH", &Layout::WORLD_CLICK_MOVE_LENGTH, 20},
    {"PAGE_DOT_Y", &Layout::PAGE_DOT_Y, 80},
    {"PAGE_DOT_GAP", &Layout::PAGE_DOT_GAP, 40},
    {"BACK_LEVEL_X", &Layout::BACK_LEVEL_X, 320},
    {"BACK_LEVEL_Y", &Layout::BACK_LEVEL_Y, 248},
    {"TOTAL_STAR_X", &Layout::TOTAL_STAR_X, 320},
    {"TOTAL_STAR_Y", &Layout::TOTAL_STAR_Y, 1056},
    {"TOTAL_STAR_GAP", &Layout::TOTAL_STAR_GAP, 30},
    {"LEVEL_BLOCK_SIZE", &Layout::LEVEL_BLOCK_SIZE, 110},
    {"LEVEL_MAX_COL", &Layout::LEVEL_MAX_COL, 5},
    {"LEVEL_MAX_ROW_POS", &Layout::LEVEL_MAX_ROW_POS, 4},
    {"LEVEL_MIN_X", &Layout::LEVEL_MIN_X, 100},
    {"ACHIVEMENT_LAYER_TOP_GAP", &Layout::ACHIVEMENT_LAYER_TOP_GAP, 2},
    {"ACHIVEMENT_LAYER_LEFT_GAP", &Layout::ACHIVEMENT_LAYER_LEFT_GAP, 110},
    {"ACHIVEMENT_LAYER_RIGHT_GAP", &Layout::ACHIVEMENT_LAYER_RIGHT_GAP, 110},
    {"ACHIVEMENT_LAYER_ITEM_GAP", &Layout::ACHIVEMENT_LAYER_ITEM_GAP, 20},
    {"ACHIVEMENT_LAYER_MENUITEM_BOTTOM_GAP", &Layout::ACHIVEMENT_LAYER_MENUITEM_BOTTOM_GAP, 116},
    {"ACHIVEMENT_LAYER_MENUITEM_LEFT_GAP", &Layout::ACHIVEMENT_LAYER_MENUITEM_LEFT_GAP, 50},
    {"ACHIVEMENT_LAYER_MENUITEM_RIGHT_GAP", &Layout::ACHIVEMENT_LAYER_MENUITEM_RIGHT_GAP, 50},
    {"BACK_GRADE_X", &Layout::BACK_GRADE_X, 54},
    {"BACK_GRADE_Y", &Layout::BACK_GRADE_Y, 588},
};

class LayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The sink goes first: InitLogsWidthAndRows leaves one that writes to a vector which no
        // longer exists, and setting up the layout can log.
        reef::resetLogSink();
        // The metrics outlive the test, so without this a tablet or narrow board would leak into
        // other tests that count on the design size.
        Layout::initForPlatform(640, 1136, 0);
    }
};

TEST_F(LayoutTest, DesignSizeGivesTheDesignMetrics) {
    Layout::init(640, 1136);
    for (const Metric& m : DESIGN_METRICS) {
        // Every row of the table fails on this same line, so the name is needed to tell which
        // metric is off.
        EXPECT_EQ(*m.member, m.expected) << m.name;
    }
    // 999.68 is 1136 * 0.88; the speed follows the height, by the same factor as in the narrow
    // case below.
    EXPECT_FLOAT_EQ(Layout::BUBBLE_VELOCITY, 999.68f);
    // 2916 is 54 squared. The other cases hold squares as well: 22 * 22 = 484, 59 * 59 = 3481 and
    // 43 * 43 = 1849.
    EXPECT_DOUBLE_EQ(Layout::COLLIDE_MINIMUM_DISTANCE, 2916.0);
    EXPECT_FLOAT_EQ(Layout::ANIMATION_INTERVAL_MIN, 0.05f);
    EXPECT_FLOAT_EQ(Layout::FONT_LEVEL_GRADE_SCALE, 0.8f);
    EXPECT_FLOAT_EQ(Layout::FONT_PAUSE_SCALE, 0.9f);
}

TEST_F(LayoutTest, InitLogsWidthAndRows) {
    std::vector<std::string> lines;
    reef::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Layout::init(640, 1136);
    // The whole list is compared, so one more log line in init, or another order, fails here.
    EXPECT_EQ(lines, (std::vector<std::string>{"Screen Width:640", "Bubble X Rows is 80"}));
}

// One choice: a window width and a platform number, and the screen case they must give.
struct CaseRow {
    int width;
    int platform;
    Layout::ScreenCase expected;
};

TEST_F(LayoutTest, CaseChoiceFollowsWidthThenPlatform) {
    // The pairs fix the order of the questions. Width 320 wins even on platform 5, so it must be
    // asked before the platform; 480 is a tablet on platform 5 and medium on platform 0, so the
    // platform must be asked before 480. Everything else is general, be it narrower than the
    // design, like 400, or wider, like 1080.
    const CaseRow rows[] = {
        {320, 0, Layout::ScreenCase::NARROW},  {320, 5, Layout::ScreenCase::NARROW},
        {480, 5, Layout::ScreenCase::TABLET},  {768, 5, Layout::ScreenCase::TABLET},
        {480, 0, Layout::ScreenCase::MEDIUM},  {640, 0, Layout::ScreenCase::GENERAL},
        {400, 0, Layout::ScreenCase::GENERAL}, {1080, 0, Layout::ScreenCase::GENERAL},
    };
    for (const CaseRow& row : rows) {
        EXPECT_EQ(Layout::chooseCase(row.width, row.platform), row.expected)
            << row.width << " on platform " << row.platform;
    }
}

TEST_F(LayoutTest, NarrowCaseBoardEightSmallBubblesFromThirtyTwo) {
    Layout::initForPlatform(320, 480, 0);
    EXPECT_EQ(Layout::BUBBLE_R, 16);
    EXPECT_EQ(Layout::BUBBLE_D, 32);
    // Eight bubbles of 32 are 256 wide. Centred in 320 they leave (320 - 256) / 2 = 32 on each
    // side, so the walls are at 32 and 288.
    EXPECT_EQ(Layout::BOUND_X_MIN, 32);
    EXPECT_EQ(Layout::BOUND_X_MAX, 288);
    // The first centre of a long row is one radius from the wall, 32 + 16 = 48. A short row starts
    // another radius further in, at 64.
    EXPECT_EQ(Layout::COL_ODD_MIN_X, 48);
    EXPECT_EQ(Layout::COL_EVEN_MIN_X, 64);
    EXPECT_EQ(Layout::ROW_GAP, 27);
    EXPECT_EQ(Layout::TOP_BAR, 54);  // int(480 * 130 / 1136) = int(54.93)
    // The ceiling is the height less the top bar, 480 - 54 = 426, and the top row's centres hang
    // one radius below it, at 410.
    EXPECT_EQ(Layout::BOUND_Y_MAX, 426);
    EXPECT_EQ(Layout::ROW_MAX_Y, 410);
    EXPECT_EQ(Layout::COMPRESSOR_BOTTOM_Y, 480 - 54 - 12);
    EXPECT_EQ(Layout::LEVEL_MAX_Y, 253);  // int(480 * 600 / 1136) = int(253.5)
    EXPECT_EQ(Layout::TOP_SCORE_Y, 240 + 178);
    EXPECT_EQ(Layout::COMPRESSOR_X, 160);
    EXPECT_DOUBLE_EQ(Layout::COLLIDE_MINIMUM_DISTANCE, 484.0);
    EXPECT_FLOAT_EQ(Layout::FONT_PAUSE_SCALE, 0.8f);
    EXPECT_FLOAT_EQ(Layout::BUBBLE_VELOCITY, 480 * 0.88f);
}

TEST_F(LayoutTest, TabletCaseCentresTheBoard) {
    Layout::initForPlatform(768, 1024, Layout::PLATFORM_IPAD);
    // The board stays 512 wide, as in the design, and the spare width is split evenly: (768 - 512)
    // / 2 = 128 on the left, and 128 + 512 = 640 on the right.
    EXPECT_EQ(Layout::BOUND_X_MIN, 128);
    EXPECT_EQ(Layout::BOUND_X_MAX, 640);
    EXPECT_EQ(Layout::COL_ODD_MIN_X, 160);
    EXPECT_EQ(Layout::COL_EVEN_MIN_X, 192);
    EXPECT_EQ(Layout::TOP_BAR, 140);
    // 1024 - 140 = 884, and a radius of 32 below that gives the 852 of the top row.
    EXPECT_EQ(Layout::BOUND_Y_MAX, 884);
    EXPECT_EQ(Layout::ROW_MAX_Y, 852);
    EXPECT_EQ(Layout::MIN_SHOOTER_LINE_Y, 220);
    EXPECT_EQ(Layout::COMPRESSOR_BOTTOM_Y, 1024 - 164);
    EXPECT_EQ(Layout::SHOOTER_DEFAULT_X, 384);
    EXPECT_EQ(Layout::TOP_SCORE_X, 384 - 230);
    EXPECT_EQ(Layout::MENU_LOGO_Y, 1024 - 230);
    // The sum is 59 + 65 = 124, while the design width gives 100.
    EXPECT_EQ(Layout::LEVEL_MIN_X, (768 - 650) / 2 + 65);
    EXPECT_EQ(Layout::MENU_RANK_X, 670);
    EXPECT_DOUBLE_EQ(Layout::COLLIDE_MINIMUM_DISTANCE, 3481.0);
    EXPECT_FLOAT_EQ(Layout::FONT_PAUSE_SCALE, 1.0f);
}

TEST_F(LayoutTest, MediumCaseUsesItsOwnBoard) {
    Layout::initForPlatform(480, 800, 0);
    EXPECT_EQ(Layout::BUBBLE_R, 24);
    EXPECT_EQ(Layout::BUBBLE_D, 48);
    // Eight bubbles of 48 are 384 wide, which leaves (480 - 384) / 2 = 48 on each side.
    EXPECT_EQ(Layout::BOUND_X_MIN, 48);
    EXPECT_EQ(Layout::BOUND_X_MAX, 432);
    // Three quarters of the design's 54 would be 40.5, and an int holds 40.
    EXPECT_EQ(Layout::ROW_GAP, 40);
    // The top is not scaled here. A bar in proportion, as in the narrow case, would be int(800 *
    // 130 / 1136) = 91 and put the ceiling at 709; this case leaves 150 and puts it at 650.
    EXPECT_EQ(Layout::BOUND_Y_MAX, 650);
    EXPECT_EQ(Layout::ROW_MAX_Y, 626);
    EXPECT_EQ(Layout::MOVE_DELTA, 5);
    EXPECT_EQ(Layout::SECOND_LEVEL_MOVE_DELTA, 3);
    EXPECT_EQ(Layout::COMPRESSOR_BOTTOM_Y, 800 - 168);
    // A gap can be negative, so code that uses these metrics must not assume zero or more.
    EXPECT_EQ(Layout::ACHIVEMENT_LAYER_TOP_GAP, -30);
    EXPECT_EQ(Layout::TOTAL_STAR_Y, 800 - 86);
    EXPECT_DOUBLE_EQ(Layout::COLLIDE_MINIMUM_DISTANCE, 1849.0);
}

TEST_F(LayoutTest, NarrowWindowInGeneralCaseHasNegativeWall) {
    Layout::initForPlatform(400, 700, 0);
    // The general case does not shrink the board: it is still 512 wide in a window of 400, so the
    // left wall is at (400 - 512) / 2 = -56 and the right one at 456, both outside the window.
    EXPECT_EQ(Layout::BOUND_X_MIN, -56);
    EXPECT_EQ(Layout::BOUND_X_MAX, 456);
    EXPECT_EQ(Layout::TOP_BAR, 80);       // int(700 * 130 / 1136) = int(80.1)
    EXPECT_EQ(Layout::LEVEL_MAX_Y, 492);  // int(700 * 800 / 1136) = int(492.96)
}

TEST_F(LayoutTest, LocalPixelsAreUnchangedAtDesignSize) {
    Layout::initForPlatform(640, 1136, 0);
    // The values include a negative one, a fraction and the full width and height, so the
    // conversion may neither clamp nor round.
    for (float v : {-5.0f, 0.0f, 30.5f, 640.0f, 1136.0f}) {
        EXPECT_FLOAT_EQ(Layout::toLocalXPix(v), v);
        EXPECT_FLOAT_EQ(Layout::toLocalPix(v), v);
        EXPECT_FLOAT_EQ(Layout::toLocalYPix(v), v);
    }
    // Half the design size in both directions, so 120 becomes 60 and 100 becomes 50.
    Layout::initForPlatform(320, 568, 0);
    EXPECT_FLOAT_EQ(Layout::toLocalXPix(120), 60);
    EXPECT_FLOAT_EQ(Layout::toLocalYPix(100), 50);
}

TEST(GameUtilsTest, RandomStaysInItsRangeAndReachesBothEnds) {
    GameUtils::seed(7);
    for (int i = 0; i < 100; ++i) {
        // A range of one value must give that value, which would show a span that is off by one.
        EXPECT_EQ(GameUtils::random(1, 1), 1);
    }
    std::set<int> seen;
    // With this many draws the chance of missing one of six values is practically nil, and the
    // fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 20000; ++i) {
        const int v = GameUtils::random(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Both start at the far end of the range, so only real draws of 1 and 1000 can bring them to
    // the expected values.
    int low = 1000;
    int high = 1;
    // An end of the range turns up once in 1000 draws on average, so 50000 draws should meet each
    // about 50 times.
    for (int i = 0; i < 50000; ++i) {
        const int v = GameUtils::random(1, 1000);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1000);
}

TEST(GameUtilsTest, SameSeedSameDraws) {
    GameUtils::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(GameUtils::random(0, 7));
    }
    // Setting the same seed again must restart the sequence from its beginning, not carry on after
    // the first ten draws.
    GameUtils::seed(42);
    for (int v : first) {
        EXPECT_EQ(GameUtils::random(0, 7), v);
    }
}

}  // namespace
