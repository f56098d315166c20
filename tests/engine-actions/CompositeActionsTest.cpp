/*
 * Runs actions built from other actions on nodes of a scene and checks state and callbacks at
 * exact steps. Sixty fixed steps make one second, so each duration turns into a step count that
 * the tests stop at, just before or just after. Callbacks made by mark write their name and step
 * into events, which shows order, timing and repeats in one comparison. The scene keeps the nodes
 * alive, so a test that removes a node and still reads it holds a RefPtr of its own.
 */
#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Node.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

class CompositeActionTest : public EngineFixture {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    // A callback that notes the fixed step it ran in.
    CallFunc* mark(const std::string& what) {
        return CallFunc::create([this, what] {
            // The frame counter still holds the number of finished steps while a callback runs, so
            // one is added to name the current step: a callback in the first step gives "@1".
            events.push_back(what + "@" +
                             std::to_string(Director::getInstance().getTotalFrames() + 1));
        });
    }

    std::vector<std::string> events;
};

TEST_F(CompositeActionTest, SequenceRunsItsPartsInOrderAndCallbacksOnTheirStep) {
    Node* node = addNode();
    node->runAction(Sequence::create(
        mark("start"), MoveBy::create(0.25f, Vec2(100.0f, 0.0f)), mark("moved"),
        DelayTime::create(0.5f), MoveBy::create(0.25f, Vec2(0.0f, 100.0f)), mark("end"), nullptr));
    // The first move lasts 15 steps, so step 14 is the last one before it arrives. The delay then
    // runs to step 45 and the second move to step 60.
    steps(14);
    EXPECT_EQ(events, std::vector<std::string>({"start@1"}));
    EXPECT_LT(node->getPositionX(), 100.0f);
    steps(1);
    EXPECT_EQ(events, std::vector<std::string>({"start@1", "moved@15"}));
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    steps(30);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3) << "the second move waits for the delay";
    steps(15);
    EXPECT_EQ(events, std::vector<std::string>({"start@1", "moved@15", "end@60"}));
    EXPECT_EQ(node->getPosition(), Vec2(100.0f, 100.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestPart) {
    // The star: shrinks to 1 in 0.7 s while it moves by (o, o), then its callback.
    Node* node = addNode();
    node->setScale(3.0f);
    auto* spawn =
        Spawn::create(ScaleTo::create(0.7f, 1.0f), MoveBy::create(0.7f, Vec2(20.0f, 20.0f)),
                      FadeOut::create(0.35f), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.7f);
    node->runAction(Sequence::create(spawn, mark("landed"), nullptr));
    // Half of the 42 steps: the scale is midway from 3 to 1 and the move midway to 20, while the
    // fade, half as long, has just finished.
    steps(21);
    EXPECT_EQ(node->getOpacity(), 0) << "the short part is over";
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    steps(21);
    EXPECT_EQ(events, std::vector<std::string>({"landed@42"}));
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(20.0f, 20.0f));
}

TEST_F(CompositeActionTest, RepeatedShakeEndsWhereItStarted) {
    // The board shake: by (-10, 0), back, by (+10, 0), back, twice: 0.4 s.
    Node* node = addNode();
    node->setPosition(Vec2(50.0f, 60.0f));
    // Each move lasts three steps, so one round takes 12: x is 40 at step 3, 50 at 6, 60 at 9 and
    // 50 at 12. Step 15 is the same point of the second round as step 3 of the first.
    auto* left = MoveBy::create(0.05f, Vec2(-10.0f, 0.0f));
    auto* right = MoveBy::create(0.05f, Vec2(10.0f, 0.0f));
    auto* shake = Sequence::create(left, left->reverse(), right, right->reverse(), nullptr);
    auto* twice = Repeat::create(shake, 2);
    EXPECT_FLOAT_EQ(twice->getDuration(), 0.4f);
    node->runAction(Sequence::create(twice, mark("still"), nullptr));
    steps(3);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3);
    steps(6);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    steps(6);
    EXPECT_NEAR(node->getPositionX(), 40.0f, 1e-3) << "second round";
    steps(9);
    EXPECT_EQ(events, std::vector<std::string>({"still@24"}));
    // Relative moves have to cancel out, or a board shaken often would creep away from its place.
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3);
}

TEST_F(CompositeActionTest, RepeatOfAnInstantFiresEachTimeOnce) {
    Node* node = addNode();
    node->runAction(Repeat::create(mark("tick"), 3));
    steps(5);
    // An instant action takes no time, so all three rounds fit into the first step, and the four
    // steps after it must add nothing.
    EXPECT_EQ(events, std::vector<std::string>({"tick@1", "tick@1", "tick@1"}));
}

TEST_F(CompositeActionTest, RepeatForeverNeverEndsAndDoesNotDrift) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    steps(90);
    EXPECT_NEAR(node->getRotation(), 540.0f, 1e-2);
    steps(600);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 690 steps are 11.5 s, so the turn is 11.5 rounds in all. One step turns the node by 6
    // degrees, so a tolerance of 0.5 still catches a single step lost or gained across the cycles.
    EXPECT_NEAR(node->getRotation(), 360.0f * 11.5f, 0.5f);
}

TEST_F(CompositeActionTest, RepeatForeverOfACallbackSequenceFiresOncePerCycle) {
    // The creature's walk: a cycle with callbacks, forever.
    Node* node = addNode();
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), mark("turn"), nullptr)));
    // A cycle is 30 steps and its callback sits right on the boundary, where the end of one round
    // meets the start of the next. Each boundary must give one event, not two or none.
    steps(90);
    EXPECT_EQ(events, std::vector<std::string>({"turn@30", "turn@60", "turn@90"}));
}

TEST_F(CompositeActionTest, ReverseUndoesMoveScaleRotateAndSequence) {
    Node* node = addNode();
    node->setPosition(Vec2(10.0f, 10.0f));
    auto* there = Sequence::create(
        MoveBy::create(0.5f, Vec2(100.0f, 0.0f)), MoveBy::create(0.5f, Vec2(0.0f, 50.0f)),
        ScaleBy::create(0.5f, 2.0f), RotateBy::create(0.5f, 90.0f), nullptr);
    // The reverse is taken before either action has run, and both then play in one sequence of 240
    // steps.
    auto* back = there->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
    node->runAction(Sequence::create(there, back, nullptr));
    // The way out is over: the node is at (110, 60) with scale 2 and rotation 90. The way back
    // undoes one part every 30 steps, in the order rotation, scale, y, x.
    steps(120);
    EXPECT_NEAR(node->getRotation(), 90.0f, 1e-3);
    steps(30);
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3) << "the reverse starts with the last part";
    EXPECT_NEAR(node->getScale(), 2.0f, 1e-3);
    steps(30);
    EXPECT_NEAR(node->getScale(), 1.0f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3);
    steps(30);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 110.0f, 1e-3);
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionTest, ReverseOfFixedTargetsIsRefused) {
    // An action with a fixed target does not know where it will start from, so it has nothing to
    // go back to, and reverse gives null.
    EXPECT_EQ(MoveTo::create(1.0f, Vec2(1.0f, 1.0f))->reverse(), nullptr);
    EXPECT_EQ(ScaleTo::create(1.0f, 2.0f)->reverse(), nullptr);
    // One part without a reverse makes the whole sequence give null, so a caller does not get a
    // sequence that undoes only some of its parts.
    EXPECT_EQ(
        Sequence::create(MoveBy::create(1.0f, Vec2(1.0f, 0.0f)), FadeTo::create(1.0f, 10), nullptr)
            ->reverse(),
        nullptr);
    EXPECT_TRUE(logged("no reverse"));
}

TEST_F(CompositeActionTest, ReverseOfShowFadeAndJumpSwapsThem) {
    Node* node = addNode();
    // Starts invisible and fully transparent, so the reversed hide and fade-out both have
    // something to change.
    node->setOpacity(0);
    node->setVisible(false);
    node->runAction(Sequence::create(Hide::create()->reverse(), FadeOut::create(0.5f)->reverse(),
                                     JumpBy::create(0.5f, Vec2(30.0f, 0.0f), 40.0f, 1)->reverse(),
                                     nullptr));
    steps(1);
    EXPECT_TRUE(node->isVisible());
    steps(29);
    EXPECT_EQ(node->getOpacity(), 255);
    // Halfway through the 30 steps of the jump: x has covered half of -30, and the node is at the
    // top of its arc. Reversing turns the direction round but keeps the height upwards.
    steps(15);
    EXPECT_NEAR(node->getPositionX(), -15.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-3);
}

TEST_F(CompositeActionTest, ClonesRunIndependentlyOnTwoNodes) {
    // A bubble's prop sprite runs a copy of its bubble's action.
    Node* bubble = addNode();
    Node* prop = addNode();
    prop->setPosition(Vec2(0.0f, 100.0f));
    auto* fall = Sequence::create(MoveBy::create(1.0f, Vec2(0.0f, -50.0f)), mark("gone"), nullptr);
    bubble->runAction(fall);
    steps(30);
    // The copy is taken while the original is halfway. It must start from the beginning and keep
    // its own time, or the prop would arrive together with the bubble at step 60.
    prop->runAction(fall->clone());
    steps(30);
    EXPECT_NEAR(bubble->getPositionY(), -50.0f, 1e-3);
    // The prop has had 30 of its 60 steps, so it has fallen 25 of the 50 units.
    EXPECT_NEAR(prop->getPositionY(), 75.0f, 1e-3);
    EXPECT_EQ(bubble->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(prop->getNumberOfRunningActions(), 1u);
    steps(30);
    EXPECT_NEAR(prop->getPositionY(), 50.0f, 1e-3);
    EXPECT_EQ(events, std::vector<std::string>({"gone@60", "gone@90"}));
}

TEST_F(CompositeActionTest, CallbackRemovingItsOwnNodeIsSafe) {
    Node* node = addNode();
    // Keeps the node alive after the scene lets it go, so its actions and position can still be
    // read.
    RefPtr<Node> keep(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* self) {
                                         self->removeFromParentAndCleanup(true);
                                     }),
                                     MoveBy::create(1.0f, Vec2(100.0f, 0.0f)), nullptr));
    // The delay ends at step 6, and the callback removes the node while the sequence that called
    // it is still being run. The move that follows must not begin.
    steps(6);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    steps(60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 0.01f) << "nothing after the removal moved it";
}

TEST_F(CompositeActionTest, RemoveSelfTakesTheNodeAwayAtItsStep) {
    Node* node = addNode();
    node->runAction(Sequence::create(FadeIn::create(0.4f), FadeOut::create(1.6f),
                                     RemoveSelf::create(), nullptr));
    // The fades add up to 2 s, so the node is still there after 119 steps and leaves at step 120.
    steps(119);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    steps(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(CompositeActionTest, CallbackReplacingTheSceneStopsTheOldScenesActions) {
    // The end of a leave animation opens the next screen.
    Node* node = addNode();
    RefPtr<Node> keep(node);
    // Holding the old scene also keeps its address in use, so the comparison below cannot be
    // confused by a new scene placed at the same address.
    RefPtr<Scene> old(scene);
    node->runAction(Sequence::create(
        MoveBy::create(0.5f, Vec2(50.0f, 0.0f)),
        CallFunc::create([] { Director::getInstance().replaceScene(Scene::create()); }), nullptr));
    // A second, endless action on the same node: it would go on turning if replacing the scene
    // ended only the sequence that asked for it.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
    steps(30);
    EXPECT_NE(Director::getInstance().getRunningScene(), old.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    float turned = node->getRotation();
    steps(30);
    EXPECT_EQ(node->getRotation(), turned);
}

TEST_F(CompositeActionTest, CallbackStoppingAllActionsEndsTheSequence) {
    Node* node = addNode();
    // The callback stops its own sequence from within at step 6, together with the turn that runs
    // beside it.
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10.0f, 0.0f)),
                                     CallFuncN::create([](Node* self) { self->stopAllActions(); }),
                                     MoveBy::create(0.5f, Vec2(100.0f, 0.0f)), mark("after"),
                                     nullptr));
    node->runAction(RotateBy::create(1.0f, 90.0f));
    steps(60);
    // One step of the second move would add more than 3 units, so the tolerance leaves no room for
    // it.
    EXPECT_NEAR(node->getPositionX(), 10.0f, 0.5f);
    // The turn makes 1.5 degrees a step: at most 9 by step 6, while a seventh step would already
    // pass 10.
    EXPECT_LT(node->getRotation(), 10.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

namespace {
// Tells when it is destroyed.
class Watched : public Ref {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the object.
    explicit Watched(bool& goneFlag) : gone(goneFlag) {}
    ~Watched() override { gone = true; }

private:
    bool& gone;
};
}  // namespace

TEST_F(CompositeActionTest, CallbackHoldsItsBoundObjectUntilTheActionIsDropped) {
    bool gone = false;
    auto* watched = new Watched(gone);
    RefPtr<Watched> keep(watched);
    // Gives up the reference that came with new, which leaves keep as the owner.
    watched->release();
    Node* node = addNode();
    node->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([keep] {}), nullptr));
    keep.reset();
    steps(1);
    EXPECT_FALSE(gone) << "the callback keeps its object alive while the action runs";
    // The delay is over at step 30, so step 31 is past the end of the sequence and the callback
    // must have been destroyed with it.
    steps(30);
    EXPECT_TRUE(gone) << "and lets it go with the finished action";
}
