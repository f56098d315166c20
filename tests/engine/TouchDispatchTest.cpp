/*
 * Feeds queued touch and key input to the event dispatcher and checks which listener callbacks run
 * and in what order. Most tests attach listeners to layers of a running scene, queue a whole
 * gesture on the backend, let steps() deliver it and then compare the shared journal with an exact
 * list. A callback that is missing, extra or out of order therefore fails the test in the same
 * way. Where a gesture needs a change halfway, such as a new scene, the test calls steps() on both
 * sides of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "tests/engine/EngineTest.h"

namespace {

using Type = reef::InputEvent::Type;

// Googletest builds a new fixture object for each test, so the journal starts empty and no
// listener text carries over from one test to the next.
class TouchDispatchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        director().runWithScene(scene);
    }

    /// A layer whose listener writes "<name> began/moved/ended/cancelled" into `journal`.
    reef::Layer* listening(const std::string& name, bool accept, bool swallow, int z = 0,
                           reef::Node* parent = nullptr) {
        // With no parent given, the layer goes straight under the scene, and z then orders it
        // against the other layers there.
        reef::Layer* layer = reef::Layer::create();
        (parent ? parent : scene)->addChild(layer, z);
        auto* listener = reef::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // Name and accept are captured by value because the callback runs during steps(), long
        // after the parameters of listening() are gone. The returned value is the claim: only a
        // listener that returns true goes on to hear moved, ended or cancelled.
        listener->onTouchBegan = [this, name, accept](reef::Touch*, reef::Event*) {
            journal.push_back(name + " began");
            return accept;
        };
        listener->onTouchMoved = [this, name](reef::Touch*, reef::Event*) {
            journal.push_back(name + " moved");
        };
        listener->onTouchEnded = [this, name](reef::Touch*, reef::Event*) {
            journal.push_back(name + " ended");
        };
        listener->onTouchCancelled = [this, name](reef::Touch*, reef::Event*) {
            journal.push_back(name + " cancelled");
        };
        // The listener is bound to the layer, so its turn comes from the layer's place in the
        // scene, and pausing or removing the layer affects it too.
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
        return layer;
    }

    // The finger goes down at `at`, then moves and lifts 5 further on both axes, so the default
    // tap runs from (100, 100) to (105, 105). All three events are queued before a single step, so
    // a listener change made in began already has to hold for the moved and ended behind it.
    void tap(int id = 1, reef::Vec2 at = reef::Vec2(100, 100)) {
        backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, id, at));
        backend.queue(reef::InputEvent::touch(Type::TOUCH_MOVED, id, at + reef::Vec2(5, 5)));
        backend.queue(reef::InputEvent::touch(Type::TOUCH_ENDED, id, at + reef::Vec2(5, 5)));
        steps(1);
    }

    reef::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

// The layers are added as z 0, 5, 1, so neither the order of adding nor its reverse gives the
// expected result. "back" and "middle" would both accept, yet they don't even hear began.
TEST_F(TouchDispatchTest, FrontMostListenerHearsFirstAndASwallowHidesTheTouchBehindIt) {
    listening("back", true, false, 0);
    listening("front", true, true, 5);
    listening("middle", true, false, 1);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"front began", "front moved", "front ended"}));
}

// The journal alternates between the two names: each event goes to both listeners, front first,
// before the next event is handled.
TEST_F(TouchDispatchTest, WithoutSwallowEveryAcceptingListenerFollowsTheTouch) {
    listening("back", true, false, 0);
    listening("front", true, false, 5);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"front began", "back began", "front moved",
                                                 "back moved", "front ended", "back ended"}));
}

// "front" asks to swallow but refuses the touch. Swallowing takes effect only together with a
// claim, so "back" still gets the whole gesture.
TEST_F(TouchDispatchTest, BeganReturningFalseGetsNoMovedOrEndedAndDoesNotSwallow) {
    listening("back", true, false, 0);
    listening("front", false, true, 5);
    tap();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"front began", "back began", "back moved", "back ended"}));
}

// All three refuse the touch, so began travels through the whole order and the journal shows it
// complete. A child at z 0 comes before its parent, one at z -1 after it.
TEST_F(TouchDispatchTest, ChildrenAreInFrontOfTheirParentAndNegativeZBehindIt) {
    reef::Layer* parent = listening("parent", false, false, 0);
    listening("child", false, false, 0, parent);
    listening("under", false, false, -1, parent);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"child began", "parent began", "under began"}));
}

TEST_F(TouchDispatchTest, AListenerOfARemovedOrPausedNodeGetsNothing) {
    // The RefPtr holds the layer while it has no parent; a plain pointer would leave nothing in
    // this test keeping it alive after the removal below.
    reef::RefPtr<reef::Layer> kept = listening("kept-aside", true, false);
    // Removal without cleanup keeps the listener registered but silent, so it still counts in the
    // total at the end.
    kept->removeFromParentAndCleanup(false);
    reef::Layer* gone = listening("gone", true, false);
    gone->removeFromParent();
    reef::Layer* paused = listening("paused", true, false);
    paused->pause();
    listening("live", true, false);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"live began", "live moved", "live ended"}));
    // The three are "kept-aside", "paused" and "live"; the plain removeFromParent() took the
    // listener of "gone" with it.
    EXPECT_EQ(director().getEventDispatcher().getListenerCount(), 3u)
        << "cleanup drops the listener";
}

TEST_F(TouchDispatchTest, ANodeRemovedDuringItsOwnTouchStopsHearingItSafely) {
    reef::Layer* layer = listening("self", true, false);
    auto* remover = reef::EventListenerTouchOneByOne::create();
    // The raw pointer is used once, while the layer is still in the scene: tap() sends a single
    // began, and the removal drops this listener as well. Returning true claims the touch for a
    // node that has just left, which is the case under test.
    remover->onTouchBegan = [layer](reef::Touch*, reef::Event*) {
        layer->removeFromParent();
        return true;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(remover, layer);
    tap();
    // The first listener of the node accepted before the node went; nothing follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"self began"}));
    // Both listeners were bound to the removed layer, so none may remain.
    EXPECT_EQ(director().getEventDispatcher().getListenerCount(), 0u);
}

// Both listeners sit on one layer and differ only in the finger they accept. Finger 2 lifts first,
// so the journal must follow the order of the events, not the order of registration.
TEST_F(TouchDispatchTest, TwoFingersAreFollowedByTheListenersThatClaimedEach) {
    reef::Layer* layer = reef::Layer::create();
    scene->addChild(layer);
    auto claimOnly = [this, layer](const std::string& name, int id) {
        auto* l = reef::EventListenerTouchOneByOne::create();
        // Refusing the other finger is what keeps its end away from this listener; the ended
        // callback itself does no filtering.
        l->onTouchBegan = [id](reef::Touch* t, reef::Event*) { return t->getID() == id; };
        l->onTouchEnded = [this, name](reef::Touch* t, reef::Event*) {
            journal.push_back(name + " ended " + std::to_string(t->getID()));
        };
        director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer);
    };
    claimOnly("one", 1);
    claimOnly("two", 2);
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 1, reef::Vec2(1, 1)));
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 2, reef::Vec2(2, 2)));
    backend.queue(reef::InputEvent::touch(Type::TOUCH_ENDED, 2, reef::Vec2(2, 2)));
    backend.queue(reef::InputEvent::touch(Type::TOUCH_ENDED, 1, reef::Vec2(1, 1)));
    // Finger 1 was already lifted by the event before, so this second end has no touch to belong
    // to.
    backend.queue(reef::InputEvent::touch(Type::TOUCH_ENDED, 1, reef::Vec2(1, 1)));
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"two ended 2", "one ended 1"}))
        << "an end without a touch in progress reaches nobody";
}

TEST_F(TouchDispatchTest, AFingerThatBeginsAgainWithoutEndingCancelsItsOldTouch) {
    listening("l", true, false);
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 1, reef::Vec2(1, 1)));
    // The same id goes down again with no end between. The old touch must be closed with a cancel
    // before the new began is sent, so that callbacks stay paired.
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 1, reef::Vec2(9, 9)));
    backend.queue(reef::InputEvent::touch(Type::TOUCH_ENDED, 1, reef::Vec2(9, 9)));
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"l began", "l cancelled", "l began", "l ended"}));
}

// The front callback writes nothing to the journal, so an empty journal means that "back" heard
// nothing, although it was registered when the touch arrived.
TEST_F(TouchDispatchTest, AListenerRemovedByAnEarlierOneIsSkipped) {
    reef::Layer* back = listening("back", true, false, 0);
    auto* front = reef::EventListenerTouchOneByOne::create();
    front->onTouchBegan = [back](reef::Touch*, reef::Event*) {
        reef::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(back);
        // Refusing the touch rules out a claim or a swallow as the reason for the silence of
        // "back"; only the removal can explain it.
        return false;
    };
    reef::Layer* frontLayer = reef::Layer::create();
    scene->addChild(frontLayer, 1);
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(front, frontLayer);
    tap();
    EXPECT_TRUE(journal.empty());
}

// Each moved overwrites the three values, so the checks see the second one: from (15, 30) to (25,
// 20) the delta is (10, -10), while the start stays at (10, 20).
TEST_F(TouchDispatchTest, TouchesCarryTheirHistory) {
    reef::Layer* layer = reef::Layer::create();
    scene->addChild(layer);
    auto* listener = reef::EventListenerTouchOneByOne::create();
    reef::Vec2 start, previous, delta;
    listener->onTouchBegan = [](reef::Touch*, reef::Event*) { return true; };
    // Locals are captured by reference, so every moved event must be delivered before the test
    // body returns.
    listener->onTouchMoved = [&](reef::Touch* t, reef::Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        delta = t->getDelta();
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 3, reef::Vec2(10, 20)));
    backend.queue(reef::InputEvent::touch(Type::TOUCH_MOVED, 3, reef::Vec2(15, 30)));
    backend.queue(reef::InputEvent::touch(Type::TOUCH_MOVED, 3, reef::Vec2(25, 20)));
    steps(1);
    EXPECT_EQ(start, reef::Vec2(10, 20));
    EXPECT_EQ(previous, reef::Vec2(15, 30));
    EXPECT_EQ(delta, reef::Vec2(10, -10));
}

// Negative priorities run before the scene graph and positive ones after it, lower numbers first.
// They are registered as 10, -10, -20 to show that the dispatcher sorts them, and all refuse so
// that the touch reaches everyone.
TEST_F(TouchDispatchTest, FixedPrioritiesSurroundTheSceneGraph) {
    listening("graph", false, false);
    auto fixed = [this](const std::string& name, int priority) {
        auto* l = reef::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](reef::Touch*, reef::Event*) {
            journal.push_back(name);
            return false;
        };
        director().getEventDispatcher().addEventListenerWithFixedPriority(l, priority);
    };
    fixed("late", 10);
    fixed("early", -10);
    fixed("earliest", -20);
    tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"earliest", "early", "graph began", "late"}));
}

TEST_F(TouchDispatchTest, ATouchInProgressIsCancelledWhenTheSceneIsReplaced) {
    listening("old", true, false);
    backend.queue(reef::InputEvent::touch(Type::TOUCH_BEGAN, 1, reef::Vec2(5, 5)));
    // This step puts the touch in progress on the old scene. Without it, both events would still
    // be queued when the scene changes and there would be nothing to cancel.
    steps(1);
    director().replaceScene(reef::Scene::create());
    // The finger lifts after the change; its touch is already cancelled, so no "old ended" may
    // follow.
    backend.queue(reef::InputEvent::touch(Type::TOUCH_ENDED, 1, reef::Vec2(5, 5)));
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"old began", "old cancelled"}));
}

TEST_F(TouchDispatchTest, TheBackKeyReachesKeyboardListenersAndQuitEndsTheDirector) {
    reef::Layer* layer = reef::Layer::create();
    scene->addChild(layer);
    auto* keys = reef::EventListenerKeyboard::create();
    std::vector<reef::KeyCode> pressed;
    int released = 0;
    keys->onKeyPressed = [&](reef::KeyCode k, reef::Event*) { pressed.push_back(k); };
    keys->onKeyReleased = [&](reef::KeyCode, reef::Event*) { ++released; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer);
    backend.queue(reef::InputEvent::keyEvent(Type::KEY_PRESSED, reef::KeyCode::KEY_BACK));
    backend.queue(reef::InputEvent::keyEvent(Type::KEY_RELEASED, reef::KeyCode::KEY_BACK));
    steps(1);
    EXPECT_EQ(pressed, (std::vector<reef::KeyCode>{reef::KeyCode::KEY_BACK}));
    EXPECT_EQ(released, 1);
    // Checked before QUIT is queued, to show that the back key alone leaves the director running.
    EXPECT_FALSE(director().isEnded());
    backend.queue(reef::InputEvent{Type::QUIT, 0, {}, reef::KeyCode::KEY_NONE});
    steps(1);
    EXPECT_TRUE(director().isEnded());
}

}  // namespace
