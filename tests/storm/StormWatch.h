#pragma once

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "game/board/StatisticsData.h"
#include "game/modes/GameScene.h"
#include "game/play/BubbleLayer.h"
#include "game/screens/LoadingScene.h"
#include "tests/storm/HeadlessGame.h"

// What a player must never see, checked after every frame of a storm: the game shows a
// screen, a loading screen moves on, a game never has two bubbles in flight and never fires
// while paused or after its result, and the settings file on disk reads as a whole file.
class StormWatch {
public:
    // The loading screen frees sheets and builds the next screen in its first frame after the
    // fade; a second of game time is far more than it ever takes.
    static constexpr long LOADING_FRAMES_LIMIT = 60;

    explicit StormWatch(HeadlessGame& game) : game(game) {}

    // Looks at a game scene after one frame (the storm's hand calls it after every frame).
    void checkFrame() {
        GameScene* playing = gameScene(game.scene());
        if (playing == nullptr || playing->getGameLayer() == nullptr ||
            playing->getGameLayer()->getBubbleLayer() == nullptr) {
            lastGame = nullptr;
            return;
        }
        GameLayer* layer = playing->getGameLayer();
        const size_t flying = layer->getBubbleLayer()->getFlyingCount();
        const StatisticsData* statistics = layer->getGrid()->getStatisticsData();
        const int shots = statistics != nullptr ? statistics->getShootBubbleCount() : 0;
        const int state = playing->getState();
        EXPECT_LE(flying, 1u) << "more than one bubble in flight";
        if (playing == lastGame && shots > lastShots) {
            ++shotsSeen;
            EXPECT_TRUE(lastState == GameScene::STATE_PLAYING || state == GameScene::STATE_PLAYING)
                << "a bubble was fired in state " << lastState;
        }
        statesSeen.insert(state);
        lastGame = playing;
        lastShots = shots;
        lastState = state;
        ++gameFrames;
    }

    // Looks at the game after a gesture; a failure names what went wrong.
    void check() {
        reef::Scene* scene = game.scene();
        ASSERT_NE(scene, nullptr) << "no screen is shown";
        if (scene != shown.get()) {
            shown = scene;
            shownSince = game.framesRun;
            ++sceneChanges;
            screensSeen.insert(screenName(scene));
        }
        if (isLoading(scene)) {
            ASSERT_LE(game.framesRun - shownSince, LOADING_FRAMES_LIMIT)
                << "the loading screen never moved on";
        }
        ASSERT_EQ(game.brokenFiles(), 0) << "the settings file was found broken";
        checkSettingsFile();
    }

    // The settings file, if there is one yet, is a whole settings document.
    void checkSettingsFile() {
        if (!std::filesystem::exists(game.settingsPath())) {
            return;
        }
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file(game.settingsPath().c_str()))
            << "the settings file does not read as XML";
        ASSERT_TRUE(document.child("settings")) << "the settings file lost its root";
        ++fileChecks;
    }

    // Forgets the screen held for comparison (before the game shuts down).
    void release() {
        shown = nullptr;
        lastGame = nullptr;
    }

    // The game screen a scene shows, or null.
    static GameScene* gameScene(reef::Scene* scene) {
        if (scene == nullptr) {
            return nullptr;
        }
        for (reef::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<GameScene*>(child)) {
                return found;
            }
        }
        return nullptr;
    }

    // The class of the first layer of a scene: the screen's own name.
    static std::string screenName(reef::Scene* scene) {
        for (reef::Node* child : scene->getChildren()) {
            return typeid(*child).name();
        }
        return typeid(*scene).name();
    }

    static bool isLoading(reef::Scene* scene) {
        for (reef::Node* child : scene->getChildren()) {
            if (dynamic_cast<LoadingScene*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    }

    long sceneChanges = 0;
    long fileChecks = 0;
    long gameFrames = 0;
    long shotsSeen = 0;
    std::set<std::string> screensSeen;
    std::set<int> statesSeen;

private:
    HeadlessGame& game;
    reef::RefPtr<reef::Scene> shown;
    long shownSince = 0;
    // Compared by address only, never followed: the previous frame's game and its counters.
    const GameScene* lastGame = nullptr;
    int lastShots = 0;
    int lastState = GameScene::STATE_PLAYING;
};
