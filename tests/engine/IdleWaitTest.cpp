#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/MoveBy.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineTest.h"

namespace {

using Type = reef::InputEvent::Type;

class IdleWaitTest : public EngineTest {};

/// A window's clock with a player who puts a finger down at `downAt` and lifts it at `upAt`
/// seconds; with `waits`, it waits for that input between frames, as a window does while the
/// game has nothing running. Each drawn frame notes the step it shows and where `watched` is.
class PlayerBackend : public RecordingBackend {
public:
    PlayerBackend(bool waits, double downAt, double upAt, double endAt)
        : waits(waits),
          inputs{{downAt, Type::TOUCH_BEGAN}, {upAt, Type::TOUCH_ENDED}},
          endAt(endAt) {}

    void pollEvents(std::vector<reef::InputEvent>& out) override {
        while (next < inputs.size() && clock >= inputs[next].first) {
            out.push_back(reef::InputEvent::touch(inputs[next++].second, 1, reef::Vec2(5, 5)));
        }
        if (clock >= endAt) {
            out.push_back(reef::InputEvent::keyEvent(Type::QUIT, reef::KeyCode::KEY_NONE));
        }
        RecordingBackend::pollEvents(out);
    }

    void render(const reef::DrawList& drawList) override {
        RecordingBackend::render(drawList);
        shown[reef::Director::getInstance().getTotalFrames()] = watched->getPositionX();
    }

    double waitForInput(double seconds) override {
        if (!waits) {
            return 0.0;
        }
        double until = std::min(clock + seconds, endAt);
        if (next < inputs.size()) {
            until = std::min(until, inputs[next].first);
        }
        // Input that came in while the frame was drawn ends the wait at once.
        const double waited = std::max(until - clock, 0.0);
        waitedFrom.push_back(clock);
        clock += waited;
        return waited;
    }

    reef::Node* watched = nullptr;
    std::map<unsigned long, float> shown;  // step shown -> the watched node's x
    std::vector<double> waitedFrom;

private:
    bool waits;
    std::vector<std::pair<double, Type>> inputs;
    size_t next = 0;
    double endAt;
};

// A still scene whose node moves once the finger is lifted.
std::map<unsigned long, float> play(PlayerBackend& player) {
    reef::Director& director = reef::Director::getInstance();
    director.setBackend(&player);
    reef::Scene* scene = reef::Scene::create();
    reef::Node* node = reef::Node::create();
    scene->addChild(node);
    player.watched = node;
    auto* listener = reef::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](reef::Touch*, reef::Event*) { return true; };
    listener->onTouchEnded = [node](reef::Touch*, reef::Event*) {
        node->runAction(reef::MoveBy::create(0.5f, reef::Vec2(300, 0)));
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    director.runWithScene(scene);
    director.mainLoop();
    std::map<unsigned long, float> shown = player.shown;
    player.watched = nullptr;
    director.reset();
    return shown;
}

TEST_F(IdleWaitTest, WaitingForInputWhileIdleShowsEveryStepAsFrameByFrame) {
    // Input comes half a step after a step is due, as far from both loops' frame times as can be.
    const double step = 1.0 / 60.0;
    const double downAt = 1.0 + step / 2;
    const double upAt = 2.0 + step / 2;
    const double endAt = 4.0;
    PlayerBackend frameByFrame(false, downAt, upAt, endAt);
    PlayerBackend waiting(true, downAt, upAt, endAt);
    const std::map<unsigned long, float> expected = play(frameByFrame);
    const std::map<unsigned long, float> seen = play(waiting);
    director().setBackend(&backend);

    ASSERT_FALSE(waiting.waitedFrom.empty());
    EXPECT_LT(waiting.renderCount * 2, frameByFrame.renderCount);
    for (const double from : waiting.waitedFrom) {
        EXPECT_FALSE(from >= downAt && from < upAt)
            << "waited at " << from << " with a finger down";
    }
    // The steps waited through are counted: both runs end at the same step.
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(static_cast<double>(seen.rbegin()->first),
                static_cast<double>(expected.rbegin()->first), 1.0);
    // From the step that handled the lift on, every step is a frame of its own (no burst after
    // a wait) and shows the node where the frame-by-frame loop shows it at that step.
    const auto moved = [](const auto& frame) { return frame.second > 0.0f; };
    const auto firstMove = std::find_if(seen.begin(), seen.end(), moved);
    const auto firstExpected = std::find_if(expected.begin(), expected.end(), moved);
    ASSERT_NE(firstMove, seen.end());
    ASSERT_NE(firstExpected, expected.end());
    EXPECT_NEAR(static_cast<double>(firstMove->first), static_cast<double>(firstExpected->first),
                1.0);
    auto frame = firstMove;
    for (auto same = firstExpected; same != expected.end() && same->second < 300.0f; ++same) {
        ASSERT_NE(frame, seen.end());
        EXPECT_EQ(frame->first - firstMove->first, same->first - firstExpected->first);
        EXPECT_EQ(frame->second, same->second) << "step " << frame->first;
        ++frame;
    }
    EXPECT_EQ(seen.rbegin()->second, 300.0f);
}

TEST_F(IdleWaitTest, OnlyAStillSceneWithNothingHeldOrQueuedIsIdle) {
    struct Case {
        const char* what;
        std::function<void(reef::Scene*)> make;
        bool idle;
    };
    const std::vector<Case> cases{
        {"a still scene", [](reef::Scene*) {}, true},
        {"an action running",
         [](reef::Scene* scene) { scene->runAction(reef::MoveBy::create(1.0f, reef::Vec2(1, 0))); },
         false},
        {"a timer due later",
         [](reef::Scene* scene) { scene->schedule([](float) {}, 5.0f, "later"); }, false},
        {"a paused timer",
         [](reef::Scene* scene) {
             scene->schedule([](float) {}, 0.0f, "held");
             scene->pause();
         },
         false},
        {"a finger down",
         [this](reef::Scene* scene) {
             auto* listener = reef::EventListenerTouchOneByOne::create();
             listener->onTouchBegan = [](reef::Touch*, reef::Event*) { return true; };
             director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                    scene);
             backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 1, reef::Vec2(5, 5)));
             steps(1);
         },
         false},
        {"input not yet handled",
         [this](reef::Scene*) {
             director().queueInput(
                 reef::InputEvent::keyEvent(Type::KEY_PRESSED, reef::KeyCode::KEY_SPACE));
         },
         false},
    };
    for (const Case& c : cases) {
        reef::Scene* scene = reef::Scene::create();
        director().runWithScene(scene);
        steps(1);
        c.make(scene);
        EXPECT_EQ(director().isIdle(), c.idle) << c.what;
        director().reset();
    }
    EXPECT_FALSE(director().isIdle()) << "no scene";
}

}  // namespace
