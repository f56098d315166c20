/*
 * Checks how position, anchor, scale and rotation of nodes turn into bounding boxes and into
 * conversions between node and world space. Expected values are worked out by hand for simple
 * parents, while a deeper tree is checked by converting there and back. The nodes are used without
 * being added to a running scene, so the results depend on the node tree alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "tests/engine/EngineTest.h"

namespace {

// Absolute tolerance in coordinate units, wide enough for float rounding through several chained
// transforms.
constexpr float EPS = 1e-3f;

void expectNear(reef::Vec2 actual, reef::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
}

class TransformTest : public EngineTest {
protected:
    reef::Node* box(float w, float h, reef::Vec2 at) {
        reef::Node* n = reef::Node::create();
        n->setContentSize(reef::Size(w, h));
        n->setPosition(at);
        return n;
    }
};

// The box spans half its size to each side of the position: 320 - 50 = 270 and 568 - 25 = 543.
// With the anchor at (0, 0) the position becomes the lower corner, so the box covers x 320 to 420
// and y 568 to 618.
TEST_F(TransformTest, PositionPlacesTheCentreByDefault) {
    reef::Node* n = box(100, 50, reef::Vec2(320, 568));
    reef::Rect r = n->getBoundingBox();
    EXPECT_NEAR(r.getMinX(), 270, EPS);
    EXPECT_NEAR(r.getMinY(), 543, EPS);
    EXPECT_NEAR(r.size.width, 100, EPS);
    EXPECT_NEAR(r.size.height, 50, EPS);
    n->setAnchorPoint(reef::Vec2(0, 0));
    EXPECT_NEAR(n->getBoundingBox().getMinX(), 320, EPS);
    EXPECT_TRUE(n->getBoundingBox().containsPoint(reef::Vec2(330, 600)));
}

struct ChildCase {
    const char* name;
    float parentScaleX, parentScaleY, parentRotation;
    reef::Vec2 childLocal;   // child's position in the parent
    reef::Vec2 expectWorld;  // where it lands on the screen
};

class ParentTransformTest : public TransformTest,
                            public ::testing::WithParamInterface<ChildCase> {};

// Scale and rotation act around the parent's centre. In "doubled", local (200, 100) lies (100, 50)
// from the centre, which doubles to (200, 100) and lands on (500, 500). In "rotated_clockwise", an
// offset of (100, 0) becomes (0, -100) and lands on (300, 300).
TEST_P(ParentTransformTest, ParentScaleRotationAndMirrorApplyToChildren) {
    const ChildCase& c = GetParam();
    // A 200x100 parent centred at (300, 400); its local origin is its bottom-left corner.
    reef::Node* parent = box(200, 100, reef::Vec2(300, 400));
    parent->setScale(c.parentScaleX, c.parentScaleY);
    parent->setRotation(c.parentRotation);
    reef::Node* child = box(10, 10, c.childLocal);
    parent->addChild(child);
    // The origin here is the child's anchor point, its centre, so the child's own size drops out
    // of the result.
    expectNear(child->convertToWorldSpaceAR(reef::Vec2()), c.expectWorld);
    expectNear(child->getParent()->convertToNodeSpace(c.expectWorld), c.childLocal);
}

// The generator at the end turns each case name into part of the test name, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParentTransformTest,
    ::testing::Values(ChildCase{"plain", 1, 1, 0, {0, 0}, {200, 350}},
                      ChildCase{"centre_stays", 2, 2, 45, {100, 50}, {300, 400}},
                      ChildCase{"doubled", 2, 2, 0, {200, 100}, {500, 500}},
                      // clockwise 90: the parent's +x points down the screen
                      ChildCase{"rotated_clockwise", 1, 1, 90, {200, 50}, {300, 300}},
                      ChildCase{"mirrored_x", -1, 1, 0, {200, 50}, {200, 400}},
                      ChildCase{"mirrored_y", 1, -1, 0, {100, 100}, {300, 350}}),
    [](const ::testing::TestParamInfo<ChildCase>& info) { return info.param.name; });

TEST_F(TransformTest, NodeAndWorldSpaceRoundTripThroughADeepTree) {
    reef::Node* a = box(640, 1136, reef::Vec2(320, 568));
    reef::Node* b = box(50, 80, reef::Vec2(100, 700));
    reef::Node* c = box(30, 30, reef::Vec2(-20, 15));
    a->addChild(b);
    b->addChild(c);
    a->setRotation(-30);
    b->setScale(1.5f, 0.5f);
    b->setRotation(75);
    c->setScale(3);
    // Both directions are tried, since each conversion has to undo the other.
    for (reef::Vec2 p : {reef::Vec2(0, 0), reef::Vec2(123, -45), reef::Vec2(640, 1136)}) {
        expectNear(c->convertToWorldSpace(c->convertToNodeSpace(p)), p);
        expectNear(c->convertToNodeSpace(c->convertToWorldSpace(p)), p);
    }
}

TEST_F(TransformTest, BoundingBoxOfARotatedNodeCoversItsCorners) {
    reef::Node* n = box(100, 100, reef::Vec2(0, 0));
    n->setRotation(45);
    reef::Rect r = n->getBoundingBox();
    float half = 50.0f * std::sqrt(2.0f);
    EXPECT_NEAR(r.getMinX(), -half, EPS);
    EXPECT_NEAR(r.getMaxY(), half, EPS);
    EXPECT_NEAR(r.size.width, 2 * half, EPS);
}

TEST_F(TransformTest, AScaledToNothingNodeDoesNotProduceNonsenseCoordinates) {
    reef::Node* n = box(100, 100, reef::Vec2(50, 60));
    // A scale of zero has no inverse, so no particular point is expected, only finite numbers.
    n->setScale(0);
    reef::Vec2 p = n->convertToNodeSpace(reef::Vec2(10, 10));
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

TEST_F(TransformTest, VectorHelpers) {
    reef::Vec2 v(3, 4);
    EXPECT_FLOAT_EQ(v.length(), 5);
    EXPECT_FLOAT_EQ(v.getNormalized().x, 0.6f);
    EXPECT_EQ(reef::Vec2().getNormalized(), reef::Vec2()) << "zero direction must stay finite";
    EXPECT_FLOAT_EQ(reef::Vec2(0, 1).getAngle(), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(v.distance(reef::Vec2(0, 0)), 5);
    EXPECT_FLOAT_EQ(v.dot(reef::Vec2(1, 1)), 7);
    // Rectangles that share just the corner (10, 10) count as intersecting; a gap of 0.5 does not.
    EXPECT_TRUE(reef::Rect(0, 0, 10, 10).intersectsRect(reef::Rect(10, 10, 5, 5)));
    EXPECT_FALSE(reef::Rect(0, 0, 10, 10).intersectsRect(reef::Rect(10.5f, 0, 5, 5)));
}

}  // namespace
