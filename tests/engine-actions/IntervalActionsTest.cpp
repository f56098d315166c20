/*
 * Checks how interval actions change a node over fixed steps, 60 to the second. A table gives each
 * action's expected state half-way and at the end, and one parameterized test runs every row from
 * the same starting state. The remaining tests cover what the table can't show: zero and negative
 * durations, moves running together, pausing and a very long move. In those that run an action,
 * the node joins the scene first and then time is advanced with steps().
 */
#include <functional>
#include <string>

#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Node.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

// What a node looks like at one moment of an action.
struct Look {
    Vec2 position;
    float scaleX;
    float scaleY;
    float rotation;
    int opacity;
};

// One row of the table. The step count is the duration times 60, for example 0.4 s is 24 steps. It
// must be even, because the test walks it as two halves and an odd count would come out one step
// short.
struct IntervalCase {
    std::string name;
    // A factory rather than a finished action: the table is built before any fixture is set up, so
    // an action made there would exist before the live count is taken and outside the running
    // engine.
    std::function<ActionInterval*()> make;
    int totalSteps;
    Look half;  // after totalSteps / 2 steps
    Look end;
};

Look lookOf(const Node* node) {
    return {node->getPosition(), node->getScaleX(), node->getScaleY(), node->getRotation(),
            node->getOpacity()};
}

// Compares field by field with small tolerances, since positions, scales and angles are built up
// from rounded floats. The text in when tells which case and moment failed.
void expectLook(const Look& actual, const Look& expected, const std::string& when) {
    EXPECT_NEAR(actual.position.x, expected.position.x, 1e-3) << when;
    EXPECT_NEAR(actual.position.y, expected.position.y, 1e-3) << when;
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-4) << when;
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-4) << when;
    EXPECT_NEAR(actual.rotation, expected.rotation, 1e-3) << when;
    // Opacity is whole steps: a half-way value may round either way.
    EXPECT_NEAR(actual.opacity, expected.opacity, 1) << when;
}

// Every node starts at (100, 200), scale 1, rotation 30, opacity 200.
const Vec2 START{100.0f, 200.0f};

// Expected values follow from the common start. MoveBy goes from (100, 200) by (60, -40), so it is
// at (130, 180) half-way. Rotation isn't wrapped: 30 + 360 ends at 390, and the short way from 30
// to 300 ends at -60. Fades begin at the current opacity: FadeIn goes from 200 to 255 and passes
// 227.5, written as 228. A jump's height is added to the straight path, so two hops over 100 are
// at 250 half-way, with nothing added.
std::vector<IntervalCase> intervalCases() {
    return {
        {"MoveBy",
         [] { return MoveBy::create(0.5f, Vec2(60.0f, -40.0f)); },
         30,
         {{130.0f, 180.0f}, 1, 1, 30, 200},
         {{160.0f, 160.0f}, 1, 1, 30, 200}},
        {"MoveTo",
         [] { return MoveTo::create(1.0f, Vec2(0.0f, 0.0f)); },
         60,
         {{50.0f, 100.0f}, 1, 1, 30, 200},
         {{0.0f, 0.0f}, 1, 1, 30, 200}},
        // The apex of a single hop is half-way, `height` above the straight path.
        {"JumpBy",
         [] { return JumpBy::create(0.4f, Vec2(30.0f, 0.0f), 40.0f, 1); },
         24,
         {{115.0f, 240.0f}, 1, 1, 30, 200},
         {{130.0f, 200.0f}, 1, 1, 30, 200}},
        // Two hops: half-way is the landing between them.
        {"JumpBy two hops",
         [] { return JumpBy::create(1.0f, Vec2(0.0f, 100.0f), 20.0f, 2); },
         60,
         {{100.0f, 250.0f}, 1, 1, 30, 200},
         {{100.0f, 300.0f}, 1, 1, 30, 200}},
        {"JumpTo",
         [] { return JumpTo::create(0.5f, Vec2(200.0f, 200.0f), 20.0f, 1); },
         30,
         {{150.0f, 220.0f}, 1, 1, 30, 200},
         {{200.0f, 200.0f}, 1, 1, 30, 200}},
        {"ScaleTo",
         [] { return ScaleTo::create(0.3f, 1.2f); },
         18,
         {START, 1.1f, 1.1f, 30, 200},
         {START, 1.2f, 1.2f, 30, 200}},
        {"ScaleTo x and y",
         [] { return ScaleTo::create(1.0f, 3.0f, 0.0f); },
         60,
         {START, 2.0f, 0.5f, 30, 200},
         {START, 3.0f, 0.0f, 30, 200}},
        {"ScaleBy",
         [] { return ScaleBy::create(0.4f, 1.5f); },
         24,
         {START, 1.25f, 1.25f, 30, 200},
         {START, 1.5f, 1.5f, 30, 200}},
        {"RotateBy",
         [] { return RotateBy::create(1.0f, 360.0f); },
         60,
         {START, 1, 1, 210, 200},
         {START, 1, 1, 390, 200}},
        // From 30 to 0 the short way: backwards.
        {"RotateTo",
         [] { return RotateTo::create(0.1f, 0.0f); },
         6,
         {START, 1, 1, 15, 200},
         {START, 1, 1, 0, 200}},
        // From 30 to 300 the short way is backwards through 0 (-90 degrees).
        {"RotateTo short way",
         [] { return RotateTo::create(1.0f, 300.0f); },
         60,
         {START, 1, 1, -15, 200},
         {START, 1, 1, -60, 200}},
        {"FadeTo",
         [] { return FadeTo::create(0.5f, 100); },
         30,
         {START, 1, 1, 30, 150},
         {START, 1, 1, 30, 100}},
        {"FadeOut",
         [] { return FadeOut::create(1.6f); },
         96,
         {START, 1, 1, 30, 100},
         {START, 1, 1, 30, 0}},
        {"FadeIn",
         [] { return FadeIn::create(0.5f); },
         30,
         {START, 1, 1, 30, 228},
         {START, 1, 1, 30, 255}},
        {"DelayTime",
         [] { return DelayTime::create(0.5f); },
         30,
         {START, 1, 1, 30, 200},
         {START, 1, 1, 30, 200}},
    };
}

}  // namespace

class IntervalActionTest : public EngineFixture,
                           public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalActionTest, PassesHalfWayAndEndsExactlyOnItsLastStep) {
    const IntervalCase& c = GetParam();
    Node* node = Node::create();
    // The state is set before the action is started, because the relative actions and the half-way
    // values in the table depend on it.
    node->setPosition(START);
    node->setRotation(30.0f);
    node->setOpacity(200);
    scene->addChild(node);
    node->runAction(c.make());

    steps(c.totalSteps / 2);
    expectLook(lookOf(node), c.half, c.name + " half-way");
    // Stops one step short of the end to catch an action that finishes early. For 30 steps the
    // walk is 15, 14 and 1.
    steps(c.totalSteps / 2 - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name << " ended a step early";
    steps(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name << " did not end on time";
    expectLook(lookOf(node), c.end, c.name + " at the end");
    // Further steps must change nothing once the action has ended.
    steps(10);
    expectLook(lookOf(node), c.end, c.name + " after the end");
}

INSTANTIATE_TEST_SUITE_P(Actions, IntervalActionTest, ::testing::ValuesIn(intervalCases()),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores, so
                             // "JumpBy two hops" becomes "JumpBy_two_hops". Two rows must not end
                             // up with the same name. The cast matters because isalnum is
                             // undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Runs once without a parameter, as do the other TEST_F cases on this fixture, so GetParam() can't
// be used in them.
TEST_F(IntervalActionTest, ZeroLengthActionCompletesOnTheFirstStep) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(0.0f, Vec2(10.0f, 20.0f)));
    steps(1);
    EXPECT_EQ(node->getPosition(), Vec2(10.0f, 20.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, NegativeDurationIsRejectedAndTreatedAsZero) {
    auto* delay = DelayTime::create(1.0f);
    // A refused duration doesn't leave the old value of 1 in place: it is set to 0. A later valid
    // call works as usual.
    EXPECT_FALSE(delay->initWithDuration(-0.5f));
    EXPECT_EQ(delay->getDuration(), 0.0f);
    EXPECT_TRUE(delay->initWithDuration(0.25f));
    EXPECT_EQ(delay->getDuration(), 0.25f);
}

TEST_F(IntervalActionTest, MovesStackWithOtherMovesAndPositionChanges) {
    // A falling bubble nudged out and back on the way ends where the fall ends.
    Node* node = Node::create();
    scene->addChild(node);
    auto* nudge = MoveBy::create(0.2f, Vec2(10.0f, 0.0f));
    node->runAction(MoveBy::create(1.0f, Vec2(0.0f, -100.0f)));
    node->runAction(Sequence::create(nudge, nudge->reverse(), nullptr));
    // 12 steps are the full 0.2 s of the nudge and a fifth of the fall, hence x = 10 and y = -20.
    // The reversed nudge then takes x back to 0 while the fall goes on.
    steps(12);
    EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -20.0f, 1e-3);
    steps(48);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -100.0f, 1e-3);

    // Placed elsewhere while moving: the rest of the move is added to the new place.
    node->runAction(MoveBy::create(0.5f, Vec2(40.0f, 0.0f)));
    steps(15);
    // Half of the move, 20, was done before the jump to x = 300, so the remaining 20 lead to 320.
    // This holds only if each step adds to the node's present position instead of computing it
    // from the remembered start.
    node->setPosition(Vec2(300.0f, 400.0f));
    steps(15);
    EXPECT_NEAR(node->getPositionX(), 320.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 400.0f, 1e-3);
}

TEST_F(IntervalActionTest, PausedNodeHoldsItsActionUntilResumed) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(0.5f, Vec2(30.0f, 0.0f)));
    steps(15);
    node->pause();
    // Twice the steps the action still needs, so a pause that didn't hold would finish the move
    // here.
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 15.0f, 1e-3);
    node->resume();
    steps(15);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionTest, LongWalkEndsOnItsStepWithoutDrift) {
    // A creature crossing the board slowly: 20 s is 1200 steps.
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(20.0f, Vec2(600.0f, 0.0f)));
    // Each step covers 600 / 1200 = 0.5, so one step before the end x is 599.5. Rounding errors in
    // 1200 added time steps must not end the action a step early or late, and the last step must
    // land on exactly 600, which is why that check has no tolerance.
    steps(1199);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(node->getPositionX(), 599.5f, 1e-2);
    steps(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPositionX(), 600.0f);
}
