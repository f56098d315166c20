/*
 * Runs small test actions through the engine's step loop and checks when the manager starts,
 * steps, stops and releases them. Slide moves its node in proportion to elapsed time and counts
 * its starts and stops. Tests attach it to a node in the running scene and advance with steps(n);
 * they count on 60 steps to a second. Slides come autoreleased from create(), so a test that looks
 * at one after it has finished holds it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Callback.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineTest.h"

namespace {

/// Slides its target along x by `distance` over `duration`, and calls `onStep` after each step:
/// enough of an action to watch how the manager runs actions.
class Slide : public reef::Action {
public:
    static Slide* create(float duration, float distance) {
        auto* s = new Slide();
        s->duration = duration;
        s->distance = distance;
        s->autorelease();
        return s;
    }
    // Copies duration and distance only; the callback, the counters and the progress start fresh.
    Action* clone() const override { return create(duration, distance); }
    void startWithTarget(reef::Node* node) override {
        reef::Action::startWithTarget(node);
        // The start is read here and not in create(), so the slide is relative to where the node
        // stands when the action begins.
        startX = node->getPositionX();
        elapsed = 0;
        ++starts;
    }
    void step(float dt) override {
        elapsed += dt;
        // Adding up float steps can end just below the duration, which would cost an extra step.
        // The tolerance prevents that, and setting t to exactly 1 lands the node on its end
        // position. isDone() uses the same bound.
        float t = elapsed >= duration - 1e-5f ? 1.0f : elapsed / duration;
        target->setPositionX(startX + distance * t);
        // The callback comes last because it may remove the node; nothing after it touches the
        // target.
        if (onStep) {
            onStep();
        }
    }
    bool isDone() const override { return elapsed >= duration - 1e-5f; }
    void stop() override {
        ++stops;
        reef::Action::stop();
    }

    std::function<void()> onStep;
    int starts = 0;
    int stops = 0;

private:
    float duration = 0;
    float distance = 0;
    float startX = 0;
    float elapsed = 0;
};

class ActionManagerTest : public EngineTest {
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

TEST_F(ActionManagerTest, AHalfSecondActionLandsOnItsTargetAfterThirtyStepsAndNotBefore) {
    reef::RefPtr<Slide> slide = Slide::create(0.5f, 100);
    node->runAction(slide.get());
    // After 29 of 30 steps the node is at about 96.7.
    steps(29);
    EXPECT_LT(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(slide->stops, 1);
    EXPECT_EQ(slide->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, ARunningActionIsNotStartedASecondTime) {
    reef::RefPtr<Slide> slide = Slide::create(0.5f, 100);
    node->runAction(slide.get());
    reef::Node* other = reef::Node::create();
    scene->addChild(other);
    // The slide is already running on `node`, so this call must have no effect; the clone below is
    // what moves `other`.
    other->runAction(slide.get());
    EXPECT_EQ(slide->starts, 1);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    other->runAction(slide->clone());
    steps(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_FLOAT_EQ(other->getPositionX(), 100);
}

TEST_F(ActionManagerTest, TagsFindAndStopActions) {
    Slide* a = Slide::create(1, 10);
    a->setTag(7);
    node->runAction(a);
    node->runAction(Slide::create(1, 10));
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, AnActionRemovingItsOwnNodeMidStepIsStoppedAfterTheStepReturns) {
    reef::RefPtr<Slide> slide = Slide::create(1, 10);
    // stop() clears the target, so the manager has to wait until step() has returned. The further
    // steps would reveal a second stop.
    slide->onStep = [&] {
        node->removeFromParent();
        EXPECT_NE(slide->getTarget(), nullptr) << "stopped while still inside its own step";
    };
    node->runAction(slide.get());
    steps(3);
    EXPECT_EQ(slide->stops, 1);
    EXPECT_EQ(slide->getTarget(), nullptr);
}

TEST_F(ActionManagerTest, AnActionKeepsItsTargetAliveAndCleanupBreaksTheCycle) {
    bool dead = false;
    struct Mortal : reef::Node {
        bool* flag = nullptr;
        // Reports the moment of destruction, which the test cannot see otherwise.
        ~Mortal() override { *flag = true; }
        void done() {}
    };
    auto* mortal = new Mortal();
    mortal->flag = &dead;
    mortal->autorelease();
    scene->addChild(mortal);
    Slide* slide = Slide::create(10, 1);
    // The action holds a callback bound to its own node: a cycle only cleanup can break.
    std::function<void()> bound = reef::bindMember(mortal, &Mortal::done);
    slide->onStep = bound;
    // The local copy also holds the callback; dropping it leaves the one inside the slide.
    bound = nullptr;
    mortal->runAction(slide);
    steps(2);
    // The node now has no parent, and only its running action keeps it alive.
    mortal->removeFromParentAndCleanup(false);
    steps(2);
    EXPECT_FALSE(dead) << "removal without cleanup keeps actions";
    scene->addChild(mortal);
    mortal->removeFromParent();
    steps(1);
    EXPECT_TRUE(dead);
}

TEST_F(ActionManagerTest, PausedNodesHoldTheirActions) {
    node->runAction(Slide::create(0.5f, 30));
    steps(15);
    node->pause();
    // 60 steps are twice the action's whole length, yet the node must stay at 15, where 15 of its
    // 30 steps had brought it.
    steps(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    node->resume();
    steps(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(ActionManagerTest, AnActionStartedFromAnotherActionsStepRunsFromTheNextStep) {
    Slide* first = Slide::create(1, 0);
    reef::Node* other = reef::Node::create();
    scene->addChild(other);
    bool started = false;
    first->onStep = [&] {
        // Without the flag a new slide would start on each step.
        if (!started) {
            started = true;
            other->runAction(Slide::create(1.0f / 60 * 2, 2));
        }
    };
    node->runAction(first);
    steps(1);
    // The new slide lasts two steps and covers 2, so running it within the same step would already
    // put the node at 1.
    EXPECT_FLOAT_EQ(other->getPositionX(), 0);
    steps(2);
    EXPECT_FLOAT_EQ(other->getPositionX(), 2);
}

}  // namespace
