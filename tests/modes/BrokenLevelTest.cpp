/*
 * Lays a broken level file over the real one, opens the mode and checks that the game screen
 * refuses to play it. The reason must be logged, the note shown and taps ignored, and after the
 * note's time the player must land on the menu (arcade) or the world selection (the other modes).
 * The file has to be in place before the mode is opened, because the outcome is settled by the
 * time opening returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "game/board/Layout.h"
#include "game/levels/Level.h"
#include "game/persist/GameConfig.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// One bad file: which level it replaces, its content, and in why the exact ending of the log line
// it must cause.
struct BrokenCase {
    const char* name;
    GameModes mode;
    int level;
    const char* text;
    const char* why;
};

// The labels a screen shows, by their text.
bool showsText(reef::Node* parent, const std::string& text) {
    // Looks at direct children only and wants the whole text to match, so a label nested deeper is
    // not found.
    for (reef::Node* child : parent->getChildren()) {
        const auto* label = dynamic_cast<reef::Label*>(child);
        if (label != nullptr && label->isVisible() && label->getString() == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A level file that gives no game, laid over the real levels in a folder searched first.
class BrokenLevelTest : public ModesTestBase, public ::testing::WithParamInterface<BrokenCase> {
protected:
    void breakLevel(const BrokenCase& c) {
        // Written under the same relative path as the real level, which is what lets the overlay
        // folder hide it.
        dir.write("overlay/" + Level::levelPath(c.mode, c.level), c.text);
        reef::FileUtils::getInstance().addSearchPath(dir.file("overlay"), true);
    }
};

TEST_P(BrokenLevelTest, TheScreenSaysTheLevelCannotBePlayedAndTakesThePlayerBack) {
    const BrokenCase c = GetParam();
    // A known best of 100 at level 2, so that the end of the test can tell whether the broken run
    // changed it.
    GameConfig::setArcadeBestScore(100, 2);
    storeCurrentLevel(c.mode, c.level);
    breakLevel(c);
    open(c.mode);

    const std::string named =
        "level file " + Level::levelPath(c.mode, c.level) + " cannot be played: " + c.why;
    // Exactly one line is expected: a missing message fails, and so does a repeated one.
    EXPECT_EQ(logCount(named), 1) << named;
    ASSERT_EQ(screen()->getState(), GameScene::STATE_UNPLAYABLE);
    EXPECT_EQ(game(), nullptr) << "no shooter stands on a board that cannot be played";
    EXPECT_TRUE(screen()->getMaskLayer()->isVisible());
    EXPECT_TRUE(showsText(screen(), "Level cannot be played"));
    // Taps anywhere and on the pause button's place start nothing.
    tap(reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT));
    tap(pauseButton());
    EXPECT_EQ(screen()->getState(), GameScene::STATE_UNPLAYABLE);
    EXPECT_FALSE(screen()->getPauseLayer()->isVisible());

    // The extra second and a half leaves time for the change of screen after the note has run out.
    seconds(GameScene::UNPLAYABLE_NOTE_TIME + 1.5f);
    EXPECT_EQ(screen(), nullptr);
    if (c.mode == MODE_ARCADE) {
        // The run ends without the level counting and without a best from it.
        EXPECT_NE(shown<MenuScene>(), nullptr);
        EXPECT_EQ(GameConfig::getArcadeSession(), "");
        EXPECT_EQ(GameConfig::getArcadeBestScore(), 100u);
        EXPECT_EQ(GameConfig::getArcadeBestLevel(), 2);
    } else {
        EXPECT_NE(shown<WorldSelectScene>(), nullptr);
        EXPECT_EQ(GameConfig::getCurrentGameMode(), c.mode);
    }
}

// The first text is 17 characters long and stops inside the array, hence the error at column 18.
// The other two are valid JSON that fails later: one holds only zeros and so no bubble, the other
// has bubbles but no score target.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenLevelTest,
    ::testing::Values(
        BrokenCase{"ClassicalNotJson", MODE_CLASSICAL, 5, "{\"bubbles\": [1, 2",
                   "it is not JSON: * Line 1, Column 18 Missing ',' or ']' in array declaration"},
        BrokenCase{"PuzzleWithoutBubbles", MODE_PUZZLE, 7, "{\"bubbles\": [0, 0, 0]}",
                   "it places no bubble"},
        BrokenCase{"ArcadeWithoutTarget", MODE_ARCADE, 1, "{\"bubbles\": [1, 2, 3]}",
                   "it has no score target"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });
