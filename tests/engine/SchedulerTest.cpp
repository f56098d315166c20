/*
 * Checks when timers and per-step updates fire, counted in fixed steps of 1/60 s. The fixture puts
 * one node into a running scene, since a node's timers run only while it is in the scene and not
 * paused. Tests schedule callbacks that count their calls or note the frame number, advance with
 * steps(), and compare the totals. Several change the schedule from inside a callback or between
 * steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineTest.h"

namespace {

// The scene owns the node, and both pointers are plain references for the tests to use.
class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        director().runWithScene(scene);
        node = reef::Node::create();
        scene->addChild(node);
    }
    reef::Scene* scene = nullptr;
    reef::Node* node = nullptr;
};

struct IntervalCase {
    float interval;
    int steps;
    // Total over the whole run of steps.
    int expectedFires;
};

class IntervalTest : public SchedulerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalTest, AnIntervalTimerFiresOncePerIntervalOfFixedSteps) {
    const IntervalCase& c = GetParam();
    int fires = 0;
    node->schedule([&](float) { ++fires; }, c.interval, "t");
    steps(c.steps);
    EXPECT_EQ(fires, c.expectedFires);
}

// Pairs such as 29 and 30 steps for 0.5 s pin the exact step on which a timer fires. The run of
// 600 steps expects 20, so rounding errors may not add up to a lost or extra call. An interval of
// 0 fires on each step.
INSTANTIATE_TEST_SUITE_P(Cases, IntervalTest,
                         ::testing::Values(IntervalCase{0.5f, 29, 0}, IntervalCase{0.5f, 30, 1},
                                           IntervalCase{0.5f, 60, 2}, IntervalCase{0.5f, 600, 20},
                                           IntervalCase{1.5f, 89, 0}, IntervalCase{1.5f, 90, 1},
                                           IntervalCase{0.2f, 60, 5}, IntervalCase{0.0f, 17, 17},
                                           IntervalCase{1.0f / 60, 45, 45}),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                             // Builds names such as "every500ms_29steps". The cast cuts fractions,
                             // so 1/60 s becomes "every16ms". Names must be unique within the
                             // suite, which is why the step count is part of them.
                             return "every" +
                                    std::to_string(static_cast<int>(info.param.interval * 1000)) +
                                    "ms_" + std::to_string(info.param.steps) + "steps";
                         });

TEST_F(SchedulerTest, RunOnceFiresOnceAfterItsDelay) {
    std::vector<unsigned long> firedAt;
    node->scheduleOnce([&](float) { firedAt.push_back(director().getTotalFrames()); }, 0.2f,
                       "judge");
    EXPECT_TRUE(node->isScheduled("judge"));
    steps(120);
    ASSERT_EQ(firedAt.size(), 1u);
    // The frame counter starts at 0 and goes up after the timers have run, so the 12th step still
    // reads 11.
    EXPECT_EQ(firedAt[0], 11u) << "fires during the 12th step (0.2 s), counted before it ends";
    EXPECT_FALSE(node->isScheduled("judge"));
}

TEST_F(SchedulerTest, UnscheduleInsideItsOwnCallbackStopsIt) {
    int fires = 0;
    node->schedule(
        [&](float) {
            ++fires;
            // Removes the timer whose callback is running at this moment, so the scheduler has to
            // cope with that entry going away during the call.
            node->unschedule("self");
        },
        0.0f, "self");
    steps(5);
    EXPECT_EQ(fires, 1);
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(SchedulerTest, ReschedulingTheSameKeyReplacesTheTimer) {
    int first = 0;
    int second = 0;
    node->schedule([&](float) { ++first; }, 0.0f, "k");
    steps(2);
    node->schedule([&](float) { ++second; }, 0.5f, "k");
    steps(60);
    // The old timer fired on its two steps and not after the replacement. The new one starts from
    // zero and fires at its 30th and 60th step.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(SchedulerTest, PauseStopsTimersUpdatesAndResumeContinuesWhereTheyWere) {
    struct Counter : reef::Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = new Counter();
    counter->autorelease();
    scene->addChild(counter);
    counter->scheduleUpdate();
    int fires = 0;
    counter->schedule([&](float) { ++fires; }, 0.5f, "step");
    steps(20);
    counter->pause();
    steps(100);
    EXPECT_EQ(counter->updates, 20);
    EXPECT_EQ(fires, 0);
    counter->resume();
    // 20 steps before the pause and 10 after make 30, exactly one interval of 0.5 s.
    steps(10);
    EXPECT_EQ(counter->updates, 30);
    EXPECT_EQ(fires, 1) << "the interval kept the 20 steps run before the pause";
    counter->unscheduleUpdate();
    steps(5);
    EXPECT_EQ(counter->updates, 30);
}

TEST_F(SchedulerTest, TimersOfANodeNotYetInTheSceneWaitForItsEntry) {
    reef::Node* later = reef::Node::create();
    int fires = 0;
    // The node is outside the scene, so this timer is registered but held back; the three waiting
    // steps are not made up for later.
    later->schedule([&](float) { ++fires; }, 0.0f, "tick");
    steps(3);
    EXPECT_EQ(fires, 0);
    scene->addChild(later);
    steps(3);
    EXPECT_EQ(fires, 3);
}

TEST_F(SchedulerTest, RemovingAnotherTimersNodeFromACallbackIsSafe) {
    // Kept by the test so that its parent can still be read after the removal.
    reef::RefPtr<reef::Node> victim = reef::Node::create();
    scene->addChild(victim.get());
    int victimFires = 0;
    // Scheduled before the victim's timer and due in the same first step, so it removes the victim
    // before that timer gets its turn.
    node->scheduleOnce([&](float) { victim->removeFromParent(); }, 0.0f, "killer");
    victim->schedule([&](float) { ++victimFires; }, 0.0f, "victim");
    steps(3);
    EXPECT_EQ(victimFires, 0) << "a timer unscheduled earlier in the same step does not fire";
    EXPECT_EQ(victim->getParent(), nullptr);
}

TEST_F(SchedulerTest, RepeatCountAndDelay) {
    std::vector<unsigned long> firedAt;
    node->schedule([&](float) { firedAt.push_back(director().getTotalFrames()); }, 0.5f, 2, 1.0f,
                   "r");
    steps(300);
    // A repeat count of 2 means three calls. The delay of 1 s stands in for the first interval:
    // the first call comes in step 60, read as 59, then one each 30 steps. The 300 steps leave
    // ample room for a fourth call to show up.
    EXPECT_EQ(firedAt, (std::vector<unsigned long>{59, 89, 119}));
}

}  // namespace
