#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "game/board/Layout.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/GameConfig.h"
#include "tests/storm/HeadlessGame.h"
#include "tests/storm/StormPlayer.h"
#include "tests/storm/StormWatch.h"

namespace {

// A short storm per seed in the suite; MC_STORM_GESTURES asks for a long one.
constexpr int DEFAULT_GESTURES = 100;
// The hand that keeps pressing: items most, everything else often, the keyboard and pad too.
constexpr StormMix STORM{.itemTaps = 36,
                         .randomTaps = 20,
                         .drags = 25,
                         .backs = 10,
                         .twoFingers = 5,
                         .doubleTaps = 4,
                         .desktop = 15,
                         .maxRestFrames = 20};
// After the storm a player tapping only items leaves any screen within this much game time.
constexpr int CALM_GESTURES = 120;

int gesturesAsked() {
    const char* text = std::getenv("MC_STORM_GESTURES");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : DEFAULT_GESTURES;
}

// The game on the headless backend; no object may outlive it.
class StormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        reef::setLogSink([](const std::string&) {});
        reef::Director::getInstance().reset();
        reef::AutoreleasePool::getInstance().drain();
        liveAtStart = reef::Ref::getLiveCount();
        game.afterFrame = [this] { watch.checkFrame(); };
    }
    void TearDown() override {
        watch.release();
        game.stop();
        reef::resetLogSink();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects outlived the game";
    }

    // The exit dialog's yes ends the game: the player starts it again.
    void relaunchIfEnded() {
        if (game.isEnded()) {
            watch.release();
            game.launch();
        }
    }

    HeadlessGame game;
    StormWatch watch{game};

private:
    long liveAtStart = 0;
};

class InputStormTest : public StormFixture, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(InputStormTest, RandomGesturesOnEveryScreenNeitherCrashNorStickNorSpoilTheSettings) {
    const int gestures = gesturesAsked();
    StormPlayer hand(game, GetParam(), STORM);
    game.launch();
    for (int i = 0; i < gestures; ++i) {
        SCOPED_TRACE("gesture " + std::to_string(i) + " of seed " + std::to_string(GetParam()));
        hand.act();
        relaunchIfEnded();
        ASSERT_NO_FATAL_FAILURE(watch.check());
    }

    // Wherever the storm left the game, items still lead somewhere else.
    const long changesBefore = watch.sceneChanges;
    StormPlayer calm(game, GetParam() + 1, StormMix{.itemTaps = 1, .maxRestFrames = 30});
    for (int i = 0; i < CALM_GESTURES && watch.sceneChanges == changesBefore; ++i) {
        calm.act();
        relaunchIfEnded();
        ASSERT_NO_FATAL_FAILURE(watch.check());
    }
    EXPECT_GT(watch.sceneChanges, changesBefore) << "the last screen cannot be left";

    // A later launch reads everything the storm saved.
    watch.release();
    game.launch();
    EXPECT_EQ(game.brokenFiles(), 0);
    EXPECT_GE(GameConfig::getClassicalMaxSeason(), 1);
    EXPECT_GE(AchivementManager::sharedAchivementManager()->getAllStar(MODE_CLASSICAL), 0);
    EXPECT_GE(watch.screensSeen.size(), 4u) << "the storm stayed on too few screens";
    std::cout << "[ figures  ] seed " << GetParam() << ": " << gestures << " gestures, "
              << hand.eventsSent() + calm.eventsSent() << " input events, " << game.framesRun
              << " frames, " << watch.sceneChanges << " screen changes over "
              << watch.screensSeen.size() << " kinds of screen, " << game.launches << " launches, "
              << watch.fileChecks << " settings file checks, " << watch.gameFrames
              << " frames in games, " << watch.shotsSeen << " shots\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, InputStormTest, ::testing::Values(1u, 2u, 3u));

class DoubleTapTest : public StormFixture {};

// Each item of a level's pause overlay, tapped twice in one frame, in a classical and a puzzle
// level: replay builds two new levels, home and select level two loading screens.
TEST_F(DoubleTapTest, AnItemFiredTwiceInOneFrameLeavesNoScreenBehind) {
    game.launch();
    const std::vector<std::function<reef::Scene*()>> levels{ClassicalScene::scene,
                                                            PuzzleScene::scene};
    int replaced = 0;
    for (const auto& level : levels) {
        for (size_t item = 0;; ++item) {
            SceneRouter::replace(level(), 0);
            game.frames(30);
            const reef::RefPtr<reef::Scene> shown(game.scene());
            GameScene* playing = StormWatch::gameScene(shown.get());
            ASSERT_NE(playing, nullptr);
            game.backend.tap(Layout::MENU_PAUSE_X, Layout::MENU_PAUSE_Y);
            game.frames(30);
            ASSERT_EQ(playing->getState(), GameScene::STATE_PAUSED);
            const std::vector<reef::Vec2> items =
                StormPlayer::itemsShownIn(playing->getPauseLayer());
            ASSERT_EQ(items.size(), 6u);
            if (item == items.size()) {
                break;
            }
            StormPlayer hand(game, 1, StormMix{});
            hand.doubleTap(items[item]);
            game.frames(90);
            replaced += game.scene() != shown.get();
        }
    }
    // Replay, home and select level of both modes led somewhere.
    EXPECT_EQ(replaced, 6);
    // The fixture's tear-down checks that no screen outlived the game.
}

}  // namespace
