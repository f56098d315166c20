#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "game/modes/SceneRouter.h"
#include "game/module/GameSession.h"
#include "game/screens/LoadingScene.h"
#include "tests/engine-files/TempDir.h"

// A stand-in for a game scene: the game scenes live above the screens, and these tests only
// care that the right one is asked for, and what the caches hold when it is.
class StandInGameScene : public reef::Scene {
public:
    static StandInGameScene* create(TargetScenes target) {
        auto* scene = new StandInGameScene(target);
        scene->init();
        scene->autorelease();
        return scene;
    }
    TargetScenes target;

private:
    explicit StandInGameScene(TargetScenes target) : target(target) {}
};

// Each test is one launch of the game on the headless backend, with the real assets and an
// empty settings file of its own in a temporary folder (or one the test writes first).
class ScreensTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        session.emplace(backend, dir.file("settings.xml"));
        liveAtStart = reef::Ref::getLiveCount();
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "en_US.UTF-8", 1);
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
        reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        useStandIns();
    }

    void TearDown() override {
        session.reset();
        LoadingScene::clearGameSceneMakers();
        SceneRouter::setLoadingSceneMaker(nullptr);
        reef::resetLogSink();
        EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the test";
    }

    // What a test stores before the game starts, as a previous run would have left it.
    void storeInt(const std::string& key, int value) {
        reef::UserDefault::getInstance().setIntegerForKey(key.c_str(), value);
        reef::UserDefault::getInstance().flush();
    }
    void storeString(const std::string& key, const std::string& value) {
        reef::UserDefault::getInstance().setStringForKey(key.c_str(), value);
        reef::UserDefault::getInstance().flush();
    }
    void storeBool(const std::string& key, bool value) {
        reef::UserDefault::getInstance().setBoolForKey(key.c_str(), value);
        reef::UserDefault::getInstance().flush();
    }

    // What the next process would read from the settings file.
    int storedInt(const std::string& key, int fallback) {
        reef::UserDefault::destroyInstance();
        return reef::UserDefault::getInstance().getIntegerForKey(key.c_str(), fallback);
    }
    bool storedBool(const std::string& key, bool fallback) {
        reef::UserDefault::destroyInstance();
        return reef::UserDefault::getInstance().getBoolForKey(key.c_str(), fallback);
    }

    // The start-up connects the real game scenes; the stand-ins take their place again unless
    // the test plays the real game.
    void launch() {
        session->start();
        if (!playsRealGames) {
            useStandIns();
        }
    }
    void useStandIns() {
        for (TargetScenes target : {TARGET_PUZZLE, TARGET_ARCADE, TARGET_CLASSICAL}) {
            LoadingScene::setGameSceneMaker(target, [this, target]() -> reef::Scene* {
                madeTargets.push_back(target);
                onGameSceneMade();
                return StandInGameScene::create(target);
            });
        }
    }

    void frames(int count) {
        for (int i = 0; i < count && !reef::Director::getInstance().isEnded(); ++i) {
            reef::Director::getInstance().stepFrame();
            reef::Director::getInstance().drawFrame();
        }
    }
    void seconds(float time) { frames(static_cast<int>(time * 60.0f + 0.5f)); }

    void tap(reef::Vec2 at) {
        backend.tap(at.x, at.y);
        frames(1);
    }
    void drag(reef::Vec2 from, reef::Vec2 to, int steps = 4) {
        backend.touchDown(from.x, from.y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            backend.touchMove(from.x + (to.x - from.x) * i / steps,
                              from.y + (to.y - from.y) * i / steps);
            frames(1);
        }
        backend.touchUp(to.x, to.y);
        frames(1);
    }
    void back() {
        backend.pressKey(reef::KeyCode::KEY_BACK);
        frames(1);
    }

    // The layer of type T that the running scene shows, or null.
    template <class T>
    T* shown() const {
        reef::Scene* scene = reef::Director::getInstance().getRunningScene();
        if (scene == nullptr) {
            return nullptr;
        }
        for (reef::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    // Positions of the lines in the log, -1 for one that was not written.
    int logIndex(const std::string& line) const {
        for (size_t i = 0; i < logLines.size(); ++i) {
            if (logLines[i] == line) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int logCount(const std::string& line) const {
        int count = 0;
        for (const std::string& l : logLines) {
            count += l == line ? 1 : 0;
        }
        return count;
    }

    virtual void onGameSceneMade() {}

    bool playsRealGames = false;
    TempDir dir;
    reef::HeadlessBackend backend;
    std::optional<GameSession> session;
    std::vector<std::string> logLines;
    std::vector<TargetScenes> madeTargets;

private:
    long liveAtStart = 0;
};
