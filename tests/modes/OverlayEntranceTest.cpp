/*
 * Watches the overlays of the three modes frame by frame and fails when part of one is seen beyond
 * an edge of the screen. A case brings the game to a pause, a loss or a win; watch then steps the
 * frames and hands the overlay's visible bounds to an Overshoot, which keeps the worst excess for
 * each side, and expectWhole judges the result. Frames run before watch is called are not
 * measured, so the cases avoid the base helpers that wait for the overlay to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Sprite.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeGameLayer.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/GameLayer.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/GameConfig.h"
#include "game/play/BubbleLayer.h"
#include "game/present/VisibleBounds.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// How much of a watched overlay was ever seen outside the screen, in pixels, side by side.
struct Overshoot {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
    int shownFrames = 0;

    void add(const reef::Rect& box) {
        // An empty box means nothing was to be seen, so the frame does not count as shown either.
        if (VisibleBounds::isEmpty(box)) {
            return;
        }
        ++shownFrames;
        // Each side starts at zero and can only grow. A box whose left edge is at -12 gives 12;
        // one at 30 gives -30 and leaves the value alone.
        left = std::max(left, -box.getMinX());
        right = std::max(right, box.getMaxX() - static_cast<float>(Layout::WIDTH));
        bottom = std::max(bottom, -box.getMinY());
        top = std::max(top, box.getMaxY() - static_cast<float>(Layout::HEIGHT));
    }
};

}  // namespace

class OverlayEntranceTest : public ModesTestBase, public ::testing::WithParamInterface<GameModes> {
protected:
    void start() {
        storeCurrentLevel(GetParam(), 1);
        open(GetParam());
    }
    // Watches an overlay frame by frame, from now until its entrance and what follows it is over.
    Overshoot watch(reef::Node* overlay, float time) {
        Overshoot seen;
        // Cuts to whole frames at 60 a second, so 1.6 seconds are 96 frames.
        for (int frame = 0; frame < static_cast<int>(time * 60.0f); ++frame) {
            frames(1);
            if (overlay->isVisible()) {
                seen.add(VisibleBounds::inWorld(overlay));
            }
        }
        return seen;
    }
    static void expectWhole(const Overshoot& seen, const char* overlay) {
        // Adds the overlay's name to a failure message, as one test may check several overlays.
        SCOPED_TRACE(overlay);
        // An overlay that never appeared would pass the four limits with zeros; at least six
        // visible frames are required.
        EXPECT_GT(seen.shownFrames, 5) << "the overlay was hardly seen";
        EXPECT_LE(seen.left, 0.0f);
        EXPECT_LE(seen.right, 0.0f);
        EXPECT_LE(seen.bottom, 0.0f);
        EXPECT_LE(seen.top, 0.0f);
    }
    // Stops as soon as the level is cleared, whereas winTheLevel would wait five more seconds and
    // miss the entrance.
    void clearTheBoard() {
        leaveOneRowForTheShot();
        tap(straightUp());
        untilResolved();
        ASSERT_TRUE(game()->isLevelCleared());
    }
};

TEST_P(OverlayEntranceTest, ThePauseOverlayStaysWholeOnTheScreenComingAndGoing) {
    start();
    reef::Node* pause = screen()->getPauseLayer();
    tap(pauseButton());
    // The classical and arcade overlays still slide up into place, the puzzle one pops.
    const float startY = pause->getPositionY();
    expectWhole(watch(pause, 0.6f), "pause coming");
    if (GetParam() != MODE_PUZZLE) {
        // The node itself starts more than 100 below its place, yet the bounds measured above must
        // not show it under the screen's edge.
        EXPECT_LT(startY, -100.0f);
        EXPECT_EQ(pause->getPosition(), reef::Vec2(0, 0));
    }
    ASSERT_TRUE(pressItem(pause, "play_normal.png"));
    expectWhole(watch(pause, 0.6f), "pause going");
    EXPECT_FALSE(pause->isVisible());
}

TEST_P(OverlayEntranceTest, TheFailedOverlayStaysWholeOnTheScreen) {
    start();
    if (GetParam() == MODE_ARCADE) {
        // A first run with points is a best: the badge flies in as well.
        ArcadeSessionManager::sharedArcadeSessionManager()->setScore(500);
    }
    if (GetParam() == MODE_CLASSICAL) {
        grid()->setMoveSpeed(3000.0f);
    }
    // Same steps as loseTheLevel, but without its three closing seconds, in which the entrance
    // would go by unwatched.
    for (int i = 0; i < 30 && !game()->isLevelFailed(); ++i) {
        if (GetParam() != MODE_CLASSICAL) {
            board()->goDown();
        }
        seconds(0.5f);
    }
    ASSERT_TRUE(game()->isLevelFailed());
    expectWhole(watch(screen()->getLevelFailedLayer(), 5.0f), "failed");
}

TEST_P(OverlayEntranceTest, TheClearedOverlayWithItsStarsAndBadgeStaysWholeOnTheScreen) {
    if (GetParam() == MODE_ARCADE) {
        // The arcade run's end: the last level cleared, a first best.
        start();
        auto* arcade = dynamic_cast<ArcadeGameLayer*>(game());
        // The save comes before the new scene is made, so that the scene opens on the last level.
        // The replace ends the old screen, and the helpers below look up the new one.
        arcade->save(ArcadeScene::LAST_LEVEL);
        SceneRouter::replace(ArcadeScene::scene(), 0);
        frames(2);
        grid()->setLevelScore(1);
        clearTheBoard();
        // In arcade the level-up banner comes first and is watched by itself for 96 frames; the
        // cleared overlay follows it.
        const Overshoot banner =
            watch(dynamic_cast<ArcadeScene*>(screen())->getLevelUpLayer(), 1.6f);
        expectWhole(banner, "level up");
    } else {
        start();
        collectStars(GameLayer::MAX_STARS);
        clearTheBoard();
    }
    // Six seconds cover the stars and the badge, which arrive after the overlay itself.
    const Overshoot seen = watch(screen()->getLevelClearedLayer(), 6.0f);
    expectWhole(seen, "cleared");
    EXPECT_TRUE(screen()->isNewHighScore());
}

INSTANTIATE_TEST_SUITE_P(Modes, OverlayEntranceTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE),
                         [](const ::testing::TestParamInfo<GameModes>& info) {
                             return std::string(info.param == MODE_CLASSICAL ? "Classical"
                                                : info.param == MODE_PUZZLE  ? "Puzzle"
                                                                             : "Arcade");
                         });
