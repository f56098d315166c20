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

struct DamageCase {
    GameModes mode;
    // The sheet whose picture is damaged, and the log line that names what is drawn instead.
    const char* picture;
    const char* logged;
};

}  // namespace

// A sheet of the game screens does not load (its picture is damaged): the buttons' sheet, or
// the one of the background. The screen is still built, every item is there (as a plain
// square when its picture is gone), and the pause button and the way home are not lost.
class MissingPictureTest : public ModesTestBase,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(MissingPictureTest, ADamagedSheetLeavesAScreenWhoseItemsStillLeadHome) {
    const GameModes mode = GetParam().mode;
    dir.write(std::string("overlay/images/") + GetParam().picture, "not a picture at all");
    reef::FileUtils::getInstance().addSearchPath(dir.file("overlay"), true);
    open(mode);
    EXPECT_EQ(logCount(GetParam().logged), 1);
    // The hand in the field changes nothing that matters here, and breaks nothing.
    drag(reef::Vec2(320, 400), reef::Vec2(300, 800));

    tap(pauseButton());
    seconds(0.6f);
    ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    const std::vector<reef::MenuItem*> items = menuItems(screen()->getPauseLayer());
    ASSERT_EQ(items.size(), mode == MODE_ARCADE ? 4u : 6u);
    // Home is the second item of the classical and puzzle pause overlays, the third of the
    // arcade one.
    reef::MenuItem* home = items[mode == MODE_ARCADE ? 2 : 1];
    EXPECT_GT(home->getContentSize().width, 0.0f);
    tap(home->getParent()->convertToWorldSpace(home->getPosition()));
    seconds(1.5f);
    EXPECT_NE(shown<MenuScene>(), nullptr) << "the plain home item did not lead home";
}

namespace {
const char* const PLAIN_ITEM =
    "picture pause_normal.png is missing: its item is drawn as a plain "
    "square";
const char* const PLAIN_BACKGROUND =
    "picture play_bg.png is missing: the game is played on a plain background";
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Sheets, MissingPictureTest,
    ::testing::Values(DamageCase{MODE_CLASSICAL, "game_common.png", PLAIN_ITEM},
                      DamageCase{MODE_PUZZLE, "game_common.png", PLAIN_ITEM},
                      DamageCase{MODE_ARCADE, "game_common.png", PLAIN_ITEM},
                      DamageCase{MODE_CLASSICAL, "puzzle_bg.png", PLAIN_BACKGROUND},
                      DamageCase{MODE_ARCADE, "puzzle_bg.png", PLAIN_BACKGROUND}),
    [](const ::testing::TestParamInfo<DamageCase>& info) {
        const char* mode = info.param.mode == MODE_CLASSICAL ? "Classical"
                           : info.param.mode == MODE_PUZZLE  ? "Puzzle"
                                                             : "Arcade";
        return std::string(mode) + (info.param.picture[0] == 'g' ? "Buttons" : "Background");
    });
