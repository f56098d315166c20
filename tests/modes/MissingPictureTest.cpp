#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "game/screens/MenuScene.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// The items of the first menu of an overlay, in the order the overlay made them.
std::vector<reef::MenuItem*> menuItems(reef::Node* overlay) {
    std::vector<reef::MenuItem*> items;
    for (reef::Node* child : overlay->getChildren()) {
        if (dynamic_cast<reef::Menu*>(child) == nullptr) {
            continue;
        }
        for (reef::Node* node : child->getChildren()) {
            if (auto* item = dynamic_cast<reef::MenuItem*>(node)) {
                items.push_back(item);
            }
        }
        break;
    }
    return items;
}

}  // namespace

// The sheet of the game screens' buttons does not load (its picture is damaged): every item is
// still there as a plain square, so the pause button and the way home are not lost.
class MissingPictureTest : public ModesTestBase, public ::testing::WithParamInterface<GameModes> {};

TEST_P(MissingPictureTest, ADamagedButtonSheetLeavesPlainItemsThatStillLeadHome) {
    dir.write("overlay/images/game_common.png", "not a picture at all");
    reef::FileUtils::getInstance().addSearchPath(dir.file("overlay"), true);
    open(GetParam());
    EXPECT_EQ(logCount("picture pause_normal.png is missing: its item is drawn as a plain square"),
              1);

    tap(pauseButton());
    seconds(0.6f);
    ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    const std::vector<reef::MenuItem*> items = menuItems(screen()->getPauseLayer());
    ASSERT_EQ(items.size(), GetParam() == MODE_ARCADE ? 3u : 5u);
    // Home is the second item of the classical and puzzle pause overlays, the third of the
    // arcade one.
    reef::MenuItem* home = items[GetParam() == MODE_ARCADE ? 2 : 1];
    EXPECT_GT(home->getContentSize().width, 0.0f);
    tap(home->getParent()->convertToWorldSpace(home->getPosition()));
    seconds(1.5f);
    EXPECT_NE(shown<MenuScene>(), nullptr) << "the plain home item did not lead home";
}

INSTANTIATE_TEST_SUITE_P(Modes, MissingPictureTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE),
                         [](const ::testing::TestParamInfo<GameModes>& info) {
                             return std::string(info.param == MODE_CLASSICAL ? "Classical"
                                                : info.param == MODE_PUZZLE  ? "Puzzle"
                                                                             : "Arcade");
                         });
