/*
 * Checks the draw list that a tree of nodes produces: how quads join into batches, in which order
 * they come, and which positions, texture coordinates and colours their vertices carry. The
 * fixture registers two frames cut from one picture and runs an empty scene. A test adds nodes to
 * it, calls frame() to draw once, and reads the list that the recording backend kept. One test
 * fills a draw list by hand, and the last one follows textures back to the backend.
 */
#include <gtest/gtest.h>

#include "engine/core/DrawList.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "tests/engine/EngineTest.h"

namespace {

class RenderTest : public EngineTest {
protected:
    // Sizes and files must exist before addImage loads the picture. The sheet is 256 pixels wide
    // and each frame takes 128 of them, so "left" covers u from 0 to 0.5 and "right" from 0.5 to
    // 1. Both are 64 by 64 design units, half their pixel size.
    void SetUp() override {
        EngineTest::SetUp();
        backend.setPictureSize("sheet.png", 256, 128);
        backend.setPictureSize("other.png", 64, 64);
        writeFile("sheet.png", "png");
        writeFile("other.png", "png");
        scene = reef::Scene::create();
        director().runWithScene(scene);
        auto* sheet = reef::TextureCache::getInstance().addImage("sheet.png");
        auto& frames = reef::SpriteFrameCache::getInstance();
        frames.addSpriteFrame(
            reef::SpriteFrame::create(sheet, reef::Rect(0, 0, 128, 128), reef::Size(64, 64)),
            "left");
        frames.addSpriteFrame(
            reef::SpriteFrame::create(sheet, reef::Rect(128, 0, 128, 128), reef::Size(64, 64)),
            "right");
    }
    // The reference is to the backend's own list, which the next drawn frame overwrites. Finish
    // reading one result before calling this again.
    const reef::DrawList& frame() {
        director().drawFrame();
        return backend.lastFrame;
    }
    // A null parent means the scene. The sprite is added at the default z, so a test that needs
    // another order changes it afterwards.
    reef::Sprite* sprite(const char* frameName, reef::Vec2 at, reef::Node* parent = nullptr) {
        reef::Sprite* s = reef::Sprite::createWithSpriteFrameName(frameName);
        s->setPosition(at);
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    reef::Scene* scene = nullptr;
};

// Only neighbours merge. Quads one and two share a batch, the change of blend starts a second, the
// change of texture a third, and the last quad a fourth although it matches the first.
TEST_F(RenderTest, ConsecutiveSameTextureAndBlendMergeAdditiveSplits) {
    reef::DrawList list;
    reef::Vertex v{};
    list.addQuad(1, reef::BlendMode::NORMAL, v, v, v, v);
    list.addQuad(1, reef::BlendMode::NORMAL, v, v, v, v);
    list.addQuad(1, reef::BlendMode::ADDITIVE, v, v, v, v);
    list.addQuad(2, reef::BlendMode::ADDITIVE, v, v, v, v);
    list.addQuad(1, reef::BlendMode::NORMAL, v, v, v, v);
    // Zero triangles with a null pointer must add nothing.
    list.addTriangles(1, reef::BlendMode::NORMAL, nullptr, 0);
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_EQ(list.batches[0].vertices.size(), 12u);
    EXPECT_EQ(list.batches[1].blend, reef::BlendMode::ADDITIVE);
    EXPECT_EQ(list.batches[2].texture, 2u);
    // Five quads of two triangles each: 5 * 6 = 30.
    EXPECT_EQ(list.vertexCount(), 30u);
}

TEST_F(RenderTest, ABatchNodeOfSpritesDrawsAsOneBatch) {
    reef::SpriteBatchNode* batch = reef::SpriteBatchNode::create("sheet.png");
    ASSERT_NE(batch, nullptr);
    scene->addChild(batch);
    for (int i = 0; i < 20; ++i) {
        sprite(i % 2 ? "left" : "right", reef::Vec2(40.0f * i, 100), batch);
    }
    const reef::DrawList& list = frame();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, batch->getTexture()->getHandle());
    // 20 sprites of 6 vertices. The two frames alternate but come from one texture, so they do not
    // split the batch.
    EXPECT_EQ(list.batches[0].vertices.size(), 120u);
}

TEST_F(RenderTest, AnAdditiveSpriteBreaksTheBatchAndDrawOrderFollowsZ) {
    sprite("left", reef::Vec2(10, 10));
    sprite("left", reef::Vec2(10, 10))->setBlendAdditive(true);
    reef::Sprite* under = sprite("right", reef::Vec2(10, 10));
    under->setLocalZOrder(-1);
    scene->addChild(reef::LayerColor::create(reef::Color4B(0, 0, 0, 128), 10, 10), 3);
    const reef::DrawList& list = frame();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].vertices.size(), 12u)
        << "the z -1 sprite and the first z 0 sprite share a batch";
    // 0.5 is the left edge of the "right" frame, 128 / 256, which tells that sprite apart from the
    // "left" ones at the same place.
    EXPECT_EQ(list.batches[0].vertices[0].uv.x, 0.5f) << "the z -1 sprite is drawn first";
    EXPECT_EQ(list.batches[1].blend, reef::BlendMode::ADDITIVE);
    EXPECT_EQ(list.batches[2].texture, 0u) << "the colour layer is untextured and on top";
}

// The frame is 64 units wide and drawn around its centre, so its corners lie 32 units out before
// the parent's scale doubles that to 64. Flipping swaps the u values of the left and right edges
// and leaves v alone.
TEST_F(RenderTest, VerticesCarryTheWorldTransformAndTheTextureRectangle) {
    reef::Node* parent = reef::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    scene->addChild(parent);
    reef::Sprite* s = sprite("right", reef::Vec2(0, 0), parent);
    s->setFlippedX(true);
    const auto& v = frame().batches.at(0).vertices;
    // Two triangles; index 0 is the bottom-left corner and index 2 the top-right.
    ASSERT_EQ(v.size(), 6u);
    // bottom-left corner: parent origin + 2 * (-32, -32)
    EXPECT_FLOAT_EQ(v[0].pos.x, 36);
    EXPECT_FLOAT_EQ(v[0].pos.y, 136);
    // top-right corner
    EXPECT_FLOAT_EQ(v[2].pos.x, 164);
    EXPECT_FLOAT_EQ(v[2].pos.y, 264);
    // mirrored: the left edge shows the right edge of the frame (u = 1), top of texture is v = 0
    EXPECT_FLOAT_EQ(v[0].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.0f);
}

TEST_F(RenderTest, ASnappedLayerIsDrawnOnWholeOutputPixelsWhereTheBackendAsks) {
    reef::Node* board = reef::Node::create();
    board->setPixelSnapped(true);
    board->setPosition(100.3f, 200.7f);
    scene->addChild(board);
    sprite("right", reef::Vec2(0, 0), board);
    // A second node at the same position without snapping, to compare with the board.
    reef::Node* free = reef::Node::create();
    free->setPosition(100.3f, 200.7f);
    scene->addChild(free);
    sprite("right", reef::Vec2(0, 0), free);
    // Pixels of 1.25 design units, as in a window at 80 % of the design size.
    backend.grid = 1.25f;
    const auto& v = frame().batches.at(0).vertices;
    // Both sprites share a batch: vertices 0 to 5 belong to the board's sprite and 6 to 11 to the
    // free one.
    ASSERT_EQ(v.size(), 12u);
    // 100.3 / 1.25 is 80.24, rounded to 80, which is 100 units. In y, 200.7 / 1.25 is 160.56,
    // rounded to 161. The 32 is half the sprite.
    EXPECT_FLOAT_EQ(v[0].pos.x, 100.0f - 32.0f) << "80 pixels of 1.25";
    EXPECT_FLOAT_EQ(v[0].pos.y, 201.25f - 32.0f) << "161 pixels of 1.25";
    EXPECT_FLOAT_EQ(v[6].pos.x, 100.3f - 32.0f) << "a layer that is not snapped stays put";
    EXPECT_FLOAT_EQ(board->getPositionX(), 100.3f) << "only the drawing is placed";
    // A grid of 0 turns snapping off, even for the board.
    backend.grid = 0.0f;
    EXPECT_FLOAT_EQ(frame().batches.at(0).vertices[0].pos.x, 100.3f - 32.0f)
        << "a backend that places pictures anywhere keeps sub-pixel positions";
}

TEST_F(RenderTest, OpacityAndColourCascadeButAColourLayerDoesNotTintWhatSitsOnIt) {
    reef::Node* group = reef::Node::create();
    group->setOpacity(128);
    group->setColor(reef::Color3B(255, 0, 0));
    scene->addChild(group);
    reef::Sprite* s = sprite("left", reef::Vec2(50, 50), group);
    s->setOpacity(128);
    reef::LayerColor* dim = reef::LayerColor::create(reef::Color4B(0, 0, 0, 200));
    scene->addChild(dim, 5);
    sprite("left", reef::Vec2(50, 50), dim);
    const reef::DrawList& list = frame();
    // The first and last sprites use the same texture, but the untextured layer is drawn between
    // them and keeps them apart.
    ASSERT_EQ(list.batches.size(), 3u);
    // White tinted by the group's red gives red, and 128 * 128 / 255 gives an alpha of 64.
    EXPECT_EQ(list.batches[0].vertices[0].color, reef::Color4B(255, 0, 0, 64));
    EXPECT_EQ(list.batches[1].vertices[0].color, reef::Color4B(0, 0, 0, 200));
    // The sprite on the layer stays white and opaque: neither the layer's black nor its alpha of
    // 200 reaches it.
    EXPECT_EQ(list.batches[2].vertices[0].color, reef::Color4B(255, 255, 255, 255));
}

TEST_F(RenderTest, HiddenNodesAndTheirChildrenAreNotDrawn) {
    reef::Node* group = reef::Node::create();
    scene->addChild(group);
    sprite("left", reef::Vec2(), group);
    group->setVisible(false);
    EXPECT_TRUE(frame().batches.empty());
    // The sprite's own visible flag was not touched, so showing the group is enough to bring it
    // back.
    group->setVisible(true);
    EXPECT_EQ(frame().batches.size(), 1u);
}

TEST_F(RenderTest, TexturesGoBackToTheBackendWhenTheLastUserLetsGo) {
    reef::Sprite* s = reef::Sprite::create("other.png");
    ASSERT_NE(s, nullptr);
    reef::RefPtr<reef::Sprite> keep = s;
    reef::TextureCache::getInstance().removeAllTextures();
    // The cache has let go, but the registered frames still hold the sheet and the sprite still
    // holds the other picture.
    EXPECT_EQ(backend.liveTextures(), 2);
    reef::SpriteFrameCache::getInstance().removeSpriteFrames();
    keep.reset();
    // The pool may still own the sprite after keep lets go; a step drains it, and the texture
    // follows.
    steps(1);
    EXPECT_EQ(backend.liveTextures(), 0);
}

}  // namespace
