/*
 * Follows the loading screen from the moment it is shown until it opens its target. It drops what
 * the previous screen had loaded before it makes the next scene, and the fixture's hook looks at
 * the caches at that very moment, since the new scene could fill them again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "game/board/Layout.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/screens/ScreensTestBase.h"

class LoadingSceneTest : public ScreensTestBase {
protected:
    // What the caches hold at the moment the next game scene is made.
    void onGameSceneMade() override {
        menuFramesLeft =
            reef::SpriteFrameCache::getInstance().findSpriteFrame("continue_normal.png") != nullptr;
        texturesLeft = reef::TextureCache::getInstance().getTextureCount();
    }
    // Both fields start at values the test rejects, so a hook that never ran makes it fail and not
    // pass by accident.
    bool menuFramesLeft = true;
    size_t texturesLeft = 0;
};

TEST_F(LoadingSceneTest, ShowsTheLoadingPictureAtTheCentre) {
    launch();
    // The scene is only built, not run, so the layer does not move on to its target while it is
    // inspected.
    reef::Scene* scene = LoadingScene::scene(TARGET_MENU);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* layer = dynamic_cast<LoadingScene*>(scene->getChildren().front());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTarget(), TARGET_MENU);
    ASSERT_EQ(layer->getChildren().size(), 1u);
    auto* picture = dynamic_cast<reef::Sprite*>(layer->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT));
}

TEST_F(LoadingSceneTest, SheetsOfTheScreenLeftAreGoneBeforeTheGameSceneIsMade) {
    launch();
    frames(2);
    // The frame has to be there first, or its absence later would prove nothing.
    ASSERT_NE(reef::SpriteFrameCache::getInstance().findSpriteFrame("continue_normal.png"),
              nullptr);
    const size_t menuTextures = reef::TextureCache::getInstance().getTextureCount();
    LoadingScene::show(TARGET_CLASSICAL);
    seconds(0.5f);
    ASSERT_EQ(madeTargets.size(), 1u);
    EXPECT_EQ(madeTargets[0], TARGET_CLASSICAL);
    EXPECT_FALSE(menuFramesLeft);
    // Only the loading picture is left of what the menu had loaded.
    EXPECT_LT(texturesLeft, menuTextures);
    EXPECT_EQ(texturesLeft, 1u);
    // The loading screen has to finish its own transition in before it leaves, so the three log
    // lines must come in this order.
    const int order[] = {logIndex("LoadingScene onEnter"),
                         logIndex("LoadingScene: transition did finish"),
                         logIndex("LoadingScene onExit")};
    EXPECT_GE(order[0], 0);
    EXPECT_GT(order[1], order[0]);
    EXPECT_GT(order[2], order[1]);
}

TEST_F(LoadingSceneTest, AnInvalidTargetStaysOnTheLoadingScreenAndSaysSoOnce) {
    launch();
    LoadingScene::show(static_cast<TargetScenes>(9));
    seconds(1.0f);
    EXPECT_NE(shown<LoadingScene>(), nullptr);
    // Many frames pass in that second, so a count of 1 shows that the message is not repeated on
    // each of them.
    EXPECT_EQ(logCount("Can't load next invalid scene."), 1);
    EXPECT_TRUE(madeTargets.empty());
}

TEST_F(LoadingSceneTest, MenuAndSeasonSelectTargetsOpenThoseScreens) {
    launch();
    LoadingScene::show(TARGET_WORLD_SELECT);
    seconds(0.5f);
    EXPECT_NE(shown<WorldSelectScene>(), nullptr);
    LoadingScene::show(TARGET_MENU);
    seconds(0.5f);
    EXPECT_NE(shown<MenuScene>(), nullptr);
    // One exit for each of the two targets.
    EXPECT_EQ(logCount("LoadingScene onExit"), 2);
}
