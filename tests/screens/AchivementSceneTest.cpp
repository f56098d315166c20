/*
 * Drives the records screen on the test backend and reads it back through its labels.
 * openRecords() launches the game, swaps the screen in and waits for it to settle, so a test that
 * needs stored totals has to write them first. column() then sorts the labels into the left and
 * right columns by where they stand, and the tests compare the texts, the row spacing and the ways
 * out of the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "game/board/Layout.h"
#include "game/screens/AchivementScene.h"
#include "game/screens/MenuScene.h"
#include "tests/screens/ScreensTestBase.h"
#include "tests/screens/SelectTestHelpers.h"

class AchivementSceneTest : public ScreensTestBase {
protected:
    void openRecords() {
        launch();
        reef::Director::getInstance().replaceScene(AchivementScene::scene());
        seconds(0.6f);
        // A fatal gtest assertion needs a function that returns void, so the helper cannot hand
        // the scene back and tests fetch it through records().
        ASSERT_NE(records(), nullptr);
    }
    AchivementScene* records() const { return shown<AchivementScene>(); }

    // The labels of one column, top row first.
    std::vector<reef::Label*> column(bool left) const {
        // The panel's x splits the columns. A label exactly on it counts as right, because the
        // comparison below is a strict less-than.
        const float panelX = records()
                                 ->getContentLayer()
                                 ->getChildByTag(AchivementScene::PANEL_TAG)
                                 ->getPosition()
                                 .x;
        std::vector<reef::Label*> found;
        for (reef::Label* label : select_test::labelsIn(records()->getContentLayer())) {
            if ((label->getPosition().x < panelX) == left) {
                found.push_back(label);
            }
        }
        // y grows upwards, so the largest y is the top row and has to sort first.
        std::sort(found.begin(), found.end(), [](reef::Label* a, reef::Label* b) {
            return a->getPosition().y > b->getPosition().y;
        });
        return found;
    }
    std::vector<std::string> values() const {
        std::vector<std::string> texts;
        for (reef::Label* label : column(false)) {
            texts.push_back(label->getString());
        }
        return texts;
    }
};

TEST_F(AchivementSceneTest, FreshInstallShowsTheTenStartingValues) {
    openRecords();
    const std::vector<std::string> expected = {"0", "0", "0", "0", "1", "0", "0", "0", "0min", "0"};
    EXPECT_EQ(values(), expected);
    EXPECT_EQ(column(true).size(), 10u);
    EXPECT_GE(logIndex("AchivementScene onEnter"), 0);
    EXPECT_GE(logIndex("AchivementScene: transition did finish"), 0);
}

// Two scores of 2000000000 add up to 4000000000, which is above the signed 32-bit limit of
// 2147483647 but still fits in 32 unsigned bits. The puzzle stars 3 + 2 give the 5 in the first
// row. 119 seconds show as 1min, since the 59 left over are cut off and not rounded up.
TEST_F(AchivementSceneTest, StoredTotalsShowInTheirRowsWithWholeMinutesAndUnsignedScores) {
    storeString("achivement_puzzle",
                R"([{"id":1,"score":2000000000,"stars":3},{"id":2,"score":2000000000,"stars":2}])");
    storeString("achivement_classical", R"([{"id":7,"score":4321,"stars":1}])");
    storeInt("arcade_best_level", 12);
    storeInt("arcade_best_score", 98765);
    storeInt("shoot_bubble_count", 345);
    storeInt("clear_bubble_count", 210);
    storeInt("play_game_time", 119);
    storeInt("best_comb_count", 9);
    openRecords();
    const std::vector<std::string> expected = {"5",     "4000000000", "1",   "4321", "12",
                                               "98765", "345",        "210", "1min", "9"};
    EXPECT_EQ(values(), expected);
}

TEST_F(AchivementSceneTest, RowsStandOnePitchApartInBothColumns) {
    openRecords();
    for (bool left : {true, false}) {
        const std::vector<reef::Label*> labels = column(left);
        ASSERT_EQ(labels.size(), 10u);
        const float pitch = labels[5]->getContentSize().height + Layout::ACHIVEMENT_LAYER_ITEM_GAP;
        const float panelY = records()
                                 ->getContentLayer()
                                 ->getChildByTag(AchivementScene::PANEL_TAG)
                                 ->getPosition()
                                 .y;
        // Row index 5 is the anchor, set off from the panel's y by the top gap; rows 0 to 4 stand
        // above it and 6 to 9 below.
        EXPECT_NEAR(labels[5]->getPosition().y, panelY + Layout::ACHIVEMENT_LAYER_TOP_GAP, 1.0f);
        for (size_t row = 1; row < labels.size(); ++row) {
            EXPECT_NEAR(labels[row - 1]->getPosition().y - labels[row]->getPosition().y, pitch,
                        1.0f)
                << "row " << row;
        }
    }
}

TEST_F(AchivementSceneTest, TouchesOffTheBackItemDoNothing) {
    openRecords();
    for (reef::Vec2 at : {reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT), reef::Vec2(20, 20),
                          reef::Vec2(600, 1100)}) {
        tap(at);
    }
    // A full second is longer than the slide-out takes, so a tap that had started it would show
    // here as a changed screen.
    seconds(1.0f);
    EXPECT_EQ(shown<AchivementScene>(), records());
    EXPECT_FALSE(records()->isLeaving());
}

TEST_F(AchivementSceneTest, BackItemAndBackKeySlideOutToTheMenu) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "back key" : "back item");
        openRecords();
        if (key) {
            back();
        } else {
            tap(reef::Vec2(Layout::BACK_GRADE_X, Layout::BACK_GRADE_Y));
        }
        // 0.25 seconds catches the slide in progress: the content is moving right, the controls
        // left, and the records are still the screen shown. After another 0.4 the menu has taken
        // over.
        seconds(0.25f);
        ASSERT_EQ(shown<AchivementScene>(), records());
        EXPECT_GT(records()->getContentLayer()->getPosition().x, 0.0f);
        EXPECT_LT(records()->getControlsLayer()->getPosition().x, 0.0f);
        seconds(0.4f);
        EXPECT_NE(shown<MenuScene>(), nullptr);
    }
}
