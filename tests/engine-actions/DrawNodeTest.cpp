/*
 * Checks the triangles a DrawNode builds, at two points on their way to the screen. Three tests
 * read the node's own vertex list in local coordinates straight after the draw calls, with no
 * scene involved. The last one adds the node to the running scene, steps an action, draws a frame
 * and reads the batch kept by the fake backend, where position and opacity have been applied.
 */
#include <cmath>

#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/DrawNode.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

// The distance of a point from the line through a and b.
float distanceFromLine(Vec2 p, Vec2 a, Vec2 b) {
    // The cross product with a unit vector is the perpendicular distance itself. The points a and
    // b must differ, or the line has no direction.
    Vec2 along = (b - a).getNormalized();
    return std::fabs((p - a).cross(along));
}

}  // namespace

class DrawNodeTest : public EngineFixture {};

TEST_F(DrawNodeTest, ThickSegmentIsABandOfItsWidthWithRoundEnds) {
    DrawNode* node = DrawNode::create();
    Vec2 a(10.0f, 10.0f), b(110.0f, 60.0f);
    node->drawSegment(a, b, 2.0f, Color4F(1.0f, 0.5f, 0.0f, 0.8f));
    const auto& vertices = node->getVertices();
    // One band (two triangles) and two half discs.
    ASSERT_EQ(vertices.size(), 6u + 2u * 3u * DrawNode::ROUND_SEGMENTS);
    // The band comes first in the list. Its corners lie 2 off the centre line, so the width
    // argument is a half width and the band is 4 across.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(distanceFromLine(vertices[i].pos, a, b), 2.0f, 1e-3) << "band corner " << i;
    }
    float farthest = 0.0f;
    for (const Vertex& v : vertices) {
        farthest = std::max(farthest, std::min(v.pos.distance(a), v.pos.distance(b)));
        // Colour parts are rounded to bytes: 0.5 * 255 = 127.5 becomes 128, and 0.8 * 255 is 204.
        EXPECT_EQ(v.color, Color4B(255, 128, 0, 204));
    }
    EXPECT_NEAR(farthest, 2.0f, 1e-3) << "no vertex farther than the radius from an end";
}

TEST_F(DrawNodeTest, LineIsOnePixelWideAndClearEmptiesTheNode) {
    DrawNode* node = DrawNode::create();
    node->drawLine(Vec2(0.0f, 0.0f), Vec2(0.0f, 50.0f), Color4F::WHITE);
    ASSERT_EQ(node->getVertices().size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : node->getVertices()) {
        minX = std::min(minX, v.pos.x);
        maxX = std::max(maxX, v.pos.x);
    }
    EXPECT_FLOAT_EQ(maxX - minX, 1.0f);
    node->drawDot(Vec2(5.0f, 5.0f), 3.0f, Color4F::BLACK);
    // The dot is appended after the line's six vertices, and a full disc takes as many triangles
    // as two half discs.
    EXPECT_EQ(node->getVertices().size(), 6u + 2u * 3u * DrawNode::ROUND_SEGMENTS);
    node->clear();
    EXPECT_TRUE(node->getVertices().empty());
}

TEST_F(DrawNodeTest, DegenerateShapesDrawNothing) {
    DrawNode* node = DrawNode::create();
    node->drawLine(Vec2(3.0f, 3.0f), Vec2(3.0f, 3.0f), Color4F::WHITE);
    node->drawSegment(Vec2(0.0f, 0.0f), Vec2(9.0f, 0.0f), 0.0f, Color4F::WHITE);
    node->drawDot(Vec2(0.0f, 0.0f), -1.0f, Color4F::WHITE);
    EXPECT_TRUE(node->getVertices().empty());
}

TEST_F(DrawNodeTest, DrawsThroughItsTransformWithItsOpacity) {
    // A lightning bolt in a layer that was moved and is fading out.
    DrawNode* node = DrawNode::create();
    node->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    node->setPosition(Vec2(100.0f, 200.0f));
    node->drawSegment(Vec2(0.0f, 0.0f), Vec2(50.0f, 0.0f), 1.0f, Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    scene->addChild(node);
    node->runAction(FadeTo::create(0.5f, 128));
    steps(30);
    Director::getInstance().drawFrame();
    ASSERT_EQ(backend.lastFrame.batches.size(), 1u);
    const DrawBatch& batch = backend.lastFrame.batches[0];
    EXPECT_EQ(batch.texture, 0u);
    ASSERT_EQ(batch.vertices.size(), node->getVertices().size());
    // The band's first corner is (0, -1) locally, so the node's position moves it to (100, 199).
    EXPECT_FLOAT_EQ(batch.vertices[0].pos.x, 100.0f);
    EXPECT_FLOAT_EQ(batch.vertices[0].pos.y, 199.0f);
    EXPECT_FLOAT_EQ(batch.vertices[1].pos.x, 150.0f);
    EXPECT_EQ(batch.vertices[0].color.a, 128);
}
