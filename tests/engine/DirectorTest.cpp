/*
 * Drives the Director through scene changes, fades, real-time frames and resets, and checks the
 * outcome by step counts, draw lists and logged lines. Most tests advance time with steps(), where
 * a step is a sixtieth of a second, so a duration becomes an exact number of steps: a fade of 0.5
 * s takes 30. LoggingScene writes a line at each lifecycle hook, and the order of those lines in
 * logLines is what the scene change tests compare. Several tests clear logLines after
 * runWithScene, so that only the change under test is left to compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "tests/engine/EngineTest.h"

namespace {

/// Logs its lifecycle like the game's scenes do.
class LoggingScene : public reef::Scene {
public:
    // The scene comes back autoreleased: a test that looks at it after the Director has dropped it
    // must hold a RefPtr of its own.
    static LoggingScene* create(const std::string& name) {
        auto* s = new LoggingScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    void onEnter() override {
        reef::Scene::onEnter();
        reef::log("%s onEnter", getName().c_str());
    }
    void onEnterTransitionDidFinish() override {
        reef::Scene::onEnterTransitionDidFinish();
        reef::log("%s: transition did finish", getName().c_str());
    }
    void onExitTransitionDidStart() override {
        reef::Scene::onExitTransitionDidStart();
        reef::log("%s exit starts", getName().c_str());
    }
    // Logs before calling the base class, unlike the other hooks, so this line precedes anything
    // logged by the base onExit.
    void onExit() override {
        reef::log("%s onExit", getName().c_str());
        reef::Scene::onExit();
    }
};

class DirectorTest : public EngineTest {};

/// A game window in a browser tab: its clock holds while the tab is hidden, and the tab coming
/// back is an event that pollEvents reads; unlike a desktop window it cannot wait there for it.
class TabBackend : public RecordingBackend {
public:
    // With a frame time of zero, frames still run but the clock adds nothing, so no new step falls
    // due.
    void hide() { frameTime = 0.0; }
    // Only leaves a mark. Time moves again once pollEvents has read it, so a loop that stopped
    // polling while hidden would never wake.
    void show() { shownQueued = true; }
    void pollEvents(std::vector<reef::InputEvent>& out) override {
        // The exchange reads and clears the mark together, so one show() restarts the clock once
        // and a later hide() is not undone by a stale mark.
        if (std::exchange(shownQueued, false)) {
            frameTime = 1.0 / 60.0;
        }
        RecordingBackend::pollEvents(out);
    }

private:
    bool shownQueued = false;
};

TEST_F(DirectorTest, NStepsAreNSixtiethsOfASecond) {
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    float total = 0;
    scene->scheduleUpdate();
    struct Clock : reef::Node {
        float* total = nullptr;
        // Adds up the dt handed to each step, so the total is the game time that passed, whatever
        // the real time was.
        void update(float dt) override { *total += dt; }
    };
    auto* clock = new Clock();
    clock->total = &total;
    clock->autorelease();
    scene->addChild(clock);
    clock->scheduleUpdate();
    steps(90);
    // 90 steps of 1/60 s make 1.5 s; the tolerance absorbs the rounding of 90 float additions.
    EXPECT_NEAR(total, 1.5f, 1e-4f);
    EXPECT_EQ(director().getTotalFrames(), 90u);
    EXPECT_FLOAT_EQ(director().getAnimationInterval(), 1.0f / 60);
}

TEST_F(DirectorTest, ReplacingExitsTheOldSceneBeforeTheNewOneEnters) {
    director().runWithScene(LoggingScene::create("A"));
    // Drops the lines A logged while entering, leaving only those of the replacement.
    logLines.clear();
    director().replaceScene(LoggingScene::create("B"));
    steps(1);
    EXPECT_EQ(logLines, (std::vector<std::string>{"A exit starts", "A onExit", "B onEnter",
                                                  "B: transition did finish"}));
    EXPECT_EQ(director().getRunningScene()->getName(), "B");
}

TEST_F(DirectorTest, AReplaceAskedForDuringAStepHappensAtTheEndOfThatStep) {
    reef::Scene* first = LoggingScene::create("A");
    director().runWithScene(first);
    int updatesAfterReplace = 0;
    bool replaced = false;
    first->schedule(
        [&](float) {
            // Any tick of A's timer after the request lands here. The count stays at zero only if
            // the timer dies with the scene at the end of the step that asked.
            if (replaced) {
                ++updatesAfterReplace;
                return;
            }
            replaced = true;
            director().replaceScene(LoggingScene::create("B"));
            EXPECT_EQ(director().getRunningScene(), first)
                << "the scene must not change under the caller";
        },
        0.0f, "tick");
    // The callback's interval is zero, so this single step both asks for the change and, at its
    // end, carries it out.
    steps(1);
    EXPECT_EQ(director().getRunningScene()->getName(), "B");
    steps(3);
    EXPECT_EQ(updatesAfterReplace, 0) << "the old scene's timers stop with it";
}

TEST_F(DirectorTest, FadeGoesThroughBlackAndExitsTheOldSceneBeforeTheNewFinishesEntering) {
    reef::Scene* a = LoggingScene::create("A");
    // A is red and B is blue, so the colour drawn last can tell B from both A and the black
    // curtain.
    a->addChild(reef::LayerColor::create(reef::Color4B(255, 0, 0, 255)));
    director().runWithScene(a);
    logLines.clear();
    reef::Scene* b = LoggingScene::create("B");
    b->addChild(reef::LayerColor::create(reef::Color4B(0, 0, 255, 255)));
    director().replaceScene(reef::TransitionFade::create(0.5f, b));
    steps(1);
    EXPECT_EQ(logLines, (std::vector<std::string>{"A exit starts"}));

    // The curtain is the last thing drawn; its alpha rises to full at the half-way point.
    auto curtainAlpha = [&] {
        // Draws without stepping, so reading the alpha does not move the fade on.
        director().drawFrame();
        const auto& batches = director().getLastDrawList().batches;
        return batches.back().vertices.back().color.a;
    };
    uint8_t early = curtainAlpha();
    steps(13);
    uint8_t nearHalf = curtainAlpha();
    EXPECT_LT(early, nearHalf);
    steps(1);  // 15 steps: half of 0.5 s
    EXPECT_EQ(curtainAlpha(), 255);
    // At the half-way point the scenes swap behind the full curtain: A is out and B is in, but B
    // has not yet been told that the transition finished.
    EXPECT_EQ(logLines, (std::vector<std::string>{"A exit starts", "A onExit", "B onEnter"}));
    // 1 + 13 + 1 + 14 makes 29 of the fade's 30 steps, so the fade must still be the running
    // scene.
    steps(14);
    EXPECT_NE(director().getRunningScene(), b) << "still fading one step before the end";
    // An even fall from 255 over 15 steps would leave 17 with one step to go; 40 allows some room
    // above that.
    EXPECT_LT(curtainAlpha(), 40);
    steps(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(logLines, (std::vector<std::string>{"A exit starts", "A onExit", "B onEnter",
                                                  "B: transition did finish"}));
    // The last draw list still holds the curtain from the earlier reading, so a new frame is drawn
    // before its colour is checked.
    director().drawFrame();
    const auto& last = director().getLastDrawList().batches.back().vertices.back().color;
    EXPECT_EQ(last, reef::Color4B(0, 0, 255, 255)) << "nothing covers the new scene after the fade";
}

TEST_F(DirectorTest, AFadeOfNoDurationReplacesAtOnceInTheRightOrder) {
    director().runWithScene(LoggingScene::create("A"));
    logLines.clear();
    reef::Scene* b = LoggingScene::create("B");
    director().replaceScene(reef::TransitionFade::create(0.0f, b));
    // One step is enough for all four lifecycle lines, in the order a plain replaceScene gives,
    // and B itself is left running instead of the fade.
    steps(1);
    EXPECT_EQ(director().getRunningScene(), b);
    EXPECT_EQ(logLines, (std::vector<std::string>{"A exit starts", "A onExit", "B onEnter",
                                                  "B: transition did finish"}));
}

TEST_F(DirectorTest, TouchesAreHeldBackDuringAFade) {
    reef::Scene* b = reef::Scene::create();
    int began = 0;
    auto* listener = reef::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](reef::Touch*, reef::Event*) {
        ++began;
        return false;
    };
    // The listener hangs on B before B runs, so it is already in place when B enters half-way
    // through the fade.
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, b);
    director().runWithScene(reef::Scene::create());
    director().replaceScene(reef::TransitionFade::create(0.5f, b));
    // 20 steps are past the half-way point at 15, so B has entered, yet the touch in step 21 must
    // still not reach it.
    steps(20);
    backend.queue(
        reef::InputEvent::touch(reef::InputEvent::Type::TOUCH_BEGAN, 1, reef::Vec2(1, 1)));
    steps(1);
    EXPECT_EQ(began, 0);
    // Brings the count to 31, one past the fade's 30 steps, so the next touch must get through.
    steps(10);
    backend.queue(
        reef::InputEvent::touch(reef::InputEvent::Type::TOUCH_BEGAN, 2, reef::Vec2(1, 1)));
    steps(1);
    EXPECT_EQ(began, 1);
}

TEST_F(DirectorTest, AChangeDuringAFadeEndsTheFadeFirst) {
    director().runWithScene(LoggingScene::create("A"));
    // The RefPtr keeps B alive after the Director lets go of it, so that isRunning() can still be
    // asked at the end.
    reef::RefPtr<reef::Scene> b = LoggingScene::create("B");
    director().replaceScene(reef::TransitionFade::create(0.5f, b.get()));
    // Only 5 of 30 steps: A has not exited and B has not entered when the second change arrives.
    steps(5);
    logLines.clear();
    director().replaceScene(reef::TransitionFade::create(0.5f, LoggingScene::create("C")));
    steps(1);
    // The first fade is completed in one go, with A leaving and B entering and finishing, before B
    // starts to exit for C. B never skips a lifecycle call, though it is hardly shown.
    EXPECT_EQ(logLines, (std::vector<std::string>{"A onExit", "B onEnter",
                                                  "B: transition did finish", "B exit starts"}));
    steps(30);
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(director().getRunningScene()->getName(), "C");
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "B onExit"), 1);
    EXPECT_TRUE(logged("C: transition did finish"));
}

TEST_F(DirectorTest, MainLoopRunsOneStepPerFrameAndCatchesUpAtMostFourSteps) {
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    int stepsRun = 0;
    std::vector<int> stepsPerFrame;
    int lastRenders = 0;
    scene->schedule(
        [&](float) {
            ++stepsRun;
            // A changed render count means a new frame has begun, so a new counter is opened.
            // Steps before the first render have no counter and are left out.
            if (backend.renderCount != lastRenders) {
                stepsPerFrame.push_back(0);
                lastRenders = backend.renderCount;
            }
            if (!stepsPerFrame.empty()) {
                ++stepsPerFrame.back();
            }
            if (backend.renderCount == 10) {
                // Half a second is 30 steps' worth of time, far more than a frame may catch up on.
                backend.frameTime = 0.5;  // a stall: half a second per frame
            }
            // The only way out: without end(), mainLoop would not return.
            if (backend.renderCount >= 14) {
                director().end();
            }
        },
        0.0f, "count");
    director().mainLoop();
    // Guards the indexing below and makes sure that some frames after the stall were counted too.
    ASSERT_GE(stepsPerFrame.size(), 12u);
    // These nine frames come before the stall set at render count 10, so each must hold exactly
    // one step.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(stepsPerFrame[i], 1) << "frame " << i;
    }
    EXPECT_EQ(*std::max_element(stepsPerFrame.begin(), stepsPerFrame.end()),
              reef::Director::MAX_STEPS_PER_FRAME);
}

TEST_F(DirectorTest, AHiddenTabStopsTheStepsAndShowingItStartsThemAgain) {
    TabBackend tab;
    director().setBackend(&tab);
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    int stepsRun = 0;
    scene->schedule([&](float) { ++stepsRun; }, 0.0f, "count");
    // Returns how many steps the given number of real-time frames ran, which may differ from the
    // number of frames.
    const auto framesRun = [&](int frames) {
        const int before = stepsRun;
        for (int i = 0; i < frames; ++i) {
            director().runRealTimeFrame();
        }
        return stepsRun - before;
    };
    EXPECT_GE(framesRun(10), 8);
    tab.hide();
    // Two uncounted frames let time gathered before the hiding run out, so the 30 that follow must
    // run no step at all.
    framesRun(2);
    EXPECT_EQ(framesRun(30), 0) << "steps ran while the tab was hidden";
    tab.show();
    EXPECT_GE(framesRun(10), 8) << "the steps did not start again when the tab was shown";
    // The Director still points at the local tab backend, so the scene is dropped and the
    // fixture's backend put back before tab goes out of scope.
    director().reset();
    director().setBackend(&backend);
}

TEST_F(DirectorTest, ResetDuringAFadeExitsBothScenes) {
    director().runWithScene(LoggingScene::create("A"));
    director().replaceScene(reef::TransitionFade::create(1.0f, LoggingScene::create("B")));
    // 40 of 60 steps are past the half-way point at 30: B has entered while the fade still runs,
    // so the reset has to exit B, and A must not exit twice.
    steps(40);
    director().reset();
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "A onExit"), 1);
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "B onExit"), 1);
}

TEST_F(DirectorTest, ResetEarlyInAFadeLetsGoOfTheSceneItNeverShowed) {
    director().runWithScene(LoggingScene::create("A"));
    reef::Scene* b = LoggingScene::create("B");
    // Like the game's items, this one calls back into its own scene: only cleanup lets it go.
    b->addChild(reef::MenuItem::create([keep = reef::RefPtr<reef::Scene>(b)](reef::Ref*) {}));
    director().replaceScene(reef::TransitionFade::create(1.0f, b));
    // 10 of 60 steps: B is still waiting behind the fade and has not entered, so the reset cannot
    // rely on B's onExit to free it.
    steps(10);
    director().reset();
    EXPECT_FALSE(logged("B onEnter"));
    // The fixture's tear-down checks that B and its item did not outlive the reset.
}

TEST_F(DirectorTest, ASecondSceneAskedForInOneStepIsRefusedAndLetGo) {
    director().runWithScene(LoggingScene::create("A"));
    // Like the game's screens, each holds itself through its own item's callback.
    auto selfHeld = [](const std::string& name) {
        reef::Scene* scene = LoggingScene::create(name);
        scene->addChild(
            reef::MenuItem::create([keep = reef::RefPtr<reef::Scene>(scene)](reef::Ref*) {}));
        return scene;
    };
    director().getRunningScene()->scheduleOnce(
        [&](float) {
            // Both requests fall in the same step. The first is kept and the second refused, so C
            // must be cleaned up without ever having run.
            director().replaceScene(reef::TransitionFade::create(0.2f, selfHeld("B")));
            director().replaceScene(reef::TransitionFade::create(0.2f, selfHeld("C")));
        },
        0.0f, "twice");
    // More than the 12 steps that a fade of 0.2 s needs, so B is the running scene itself by then.
    steps(30);
    EXPECT_EQ(director().getRunningScene()->getName(), "B");
    EXPECT_FALSE(logged("C onEnter"));
    EXPECT_TRUE(logged("a second scene change in one step is refused"));
    director().reset();
    // The fixture's tear-down checks that C and its item did not outlive the reset.
}

TEST_F(DirectorTest, InputQueuedByATestArrivesAfterTheBackendsInTheNextStep) {
    reef::Scene* scene = reef::Scene::create();
    director().runWithScene(scene);
    std::vector<int> ids;
    auto* listener = reef::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](reef::Touch* t, reef::Event*) {
        ids.push_back(t->getID());
        return false;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    // Touch 2 is queued first on purpose: the expected order 1, 2 shows that the source decides,
    // not the order of the calls.
    director().queueInput(
        reef::InputEvent::touch(reef::InputEvent::Type::TOUCH_BEGAN, 2, reef::Vec2(1, 1)));
    backend.queue(
        reef::InputEvent::touch(reef::InputEvent::Type::TOUCH_BEGAN, 1, reef::Vec2(1, 1)));
    // Queueing alone delivers nothing; listeners hear of input only within a step.
    EXPECT_TRUE(ids.empty());
    steps(1);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
}

TEST_F(DirectorTest, ResetDropsTheSceneAndEverythingItHeld) {
    reef::Scene* scene = LoggingScene::create("A");
    scene->addChild(reef::LayerColor::create(reef::Color4B::BLACK));
    // No step runs in this test, so the timer never fires and is still pending when the reset has
    // to drop it.
    scene->schedule([](float) {}, 0.5f, "kept");
    director().runWithScene(scene);
    director().reset();
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_TRUE(logged("A onExit"));
    // The fixture's tear-down checks that nothing outlived the reset.
}

}  // namespace
