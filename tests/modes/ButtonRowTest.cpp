/*
 * Ends a level by winning or losing it and checks the buttons left visible on the result panel:
 * their number, that they share one row, and that they stand symmetrically about the panel's
 * middle. Which buttons show depends on mode, level and outcome, so each case brings the level to
 * its end through the base class and then measures the overlay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeGameLayer.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/GameConfig.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// The x of every shown item in an overlay's menus, left to right, and whether they share a row.
std::vector<float> shownItemsX(reef::Node* overlay, bool& oneRow) {
    std::vector<float> xs;
    std::vector<float> ys;
    for (reef::Node* child : overlay->getChildren()) {
        if (dynamic_cast<reef::Menu*>(child) == nullptr) {
            continue;
        }
        // Hidden items are left out, as only the visible ones have to look centred.
        for (reef::Node* item : child->getChildren()) {
            if (item->isVisible()) {
                xs.push_back(item->getPositionX());
                ys.push_back(item->getPositionY());
            }
        }
    }
    std::sort(xs.begin(), xs.end());
    // Heights are compared exactly, without tolerance. With no items the lambda is never called,
    // so front() is not reached on an empty list.
    oneRow = std::all_of(ys.begin(), ys.end(), [&](float y) { return y == ys.front(); });
    return xs;
}

}  // namespace

struct RowCase {
    const char* name;
    GameModes mode;
    int level;
    bool win;
    size_t items;
};

class ButtonRowTest : public ModesTestBase, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ButtonRowTest, TheShownButtonsOfAPanelStandCentredOnIt) {
    const RowCase c = GetParam();
    reef::Node* overlay = nullptr;
    if (c.mode == MODE_ARCADE) {
        open(MODE_ARCADE);
        // An arcade run has no level to store beforehand: the running game saves the wanted level,
        // and a fresh scene then picks it up.
        dynamic_cast<ArcadeGameLayer*>(game())->save(c.level);
        SceneRouter::replace(ArcadeScene::scene(), 0);
        frames(2);
        // A target of one point puts the win within reach of a short game.
        grid()->setLevelScore(1);
    } else {
        storeCurrentLevel(c.mode, c.level);
        open(c.mode);
    }
    if (c.win) {
        winTheLevel();
        overlay = screen()->getLevelClearedLayer();
    } else {
        loseTheLevel();
        overlay = screen()->getLevelFailedLayer();
    }
    bool oneRow = false;
    const std::vector<float> xs = shownItemsX(overlay, oneRow);
    ASSERT_EQ(xs.size(), c.items);
    EXPECT_TRUE(oneRow);
    const float middle = static_cast<float>(Layout::LEVEL_LAYER_BG_X);
    // Each item is paired with its opposite: about a middle of 200, items at 100 and 300 both give
    // -100. A single item is paired with itself, so it may be at most 0.25 off the middle.
    for (size_t i = 0; i < xs.size(); ++i) {
        // Mirror images of one another about the panel's middle.
        EXPECT_NEAR(xs[i] - middle, middle - xs[xs.size() - 1 - i], 0.5f) << "item " << i;
    }
    if (xs.size() == 2) {
        EXPECT_GT(xs[1] - xs[0], 100.0f) << "the two buttons crowd each other";
    }
}

// The cases cover rows of one, two and three buttons. Level 100 and level 5 are both classical
// wins, yet the first shows one button fewer.
INSTANTIATE_TEST_SUITE_P(
    Panels, ButtonRowTest,
    ::testing::Values(RowCase{"ClassicalWonAtTheEndOfASeason", MODE_CLASSICAL, 100, true, 2},
                      RowCase{"ClassicalWonInASeason", MODE_CLASSICAL, 5, true, 3},
                      RowCase{"PuzzleLostBeforeTheNextLevelOpens", MODE_PUZZLE, 7, false, 2},
                      RowCase{"ArcadeRunComplete", MODE_ARCADE, ArcadeScene::LAST_LEVEL, true, 2},
                      RowCase{"ArcadeRunLost", MODE_ARCADE, 3, false, 1}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });
