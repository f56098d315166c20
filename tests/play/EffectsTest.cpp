#include <cmath>

#include "PlayFixture.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "game/present/AssetsHelper.h"
#include "game/present/Lighting.h"
#include "game/present/LightingLayer.h"
#include "game/present/PLabelGrowTo.h"

namespace {

class EffectsTest : public PlayFixture {
protected:
    reef::Scene* runScene() {
        reef::Scene* scene = reef::Scene::create();
        reef::Director::getInstance().runWithScene(scene);
        return scene;
    }
    static void step(int count) {
        for (int i = 0; i < count; ++i) {
            reef::Director::getInstance().stepFrame();
        }
    }
};

}  // namespace

TEST_F(EffectsTest, AJitterBelowTheMinimumDrawsOneStraightLineAndReturnsTheMidpoint) {
    std::vector<glowkit::LightningPiece> pieces;
    const reef::Vec2 mid =
        glowkit::drawLightning(reef::Vec2(10, 20), reef::Vec2(30, 60), 3, 4, 1234u, pieces);
    EXPECT_EQ(mid, reef::Vec2(20, 40));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].from, reef::Vec2(10, 20));
    EXPECT_EQ(pieces[0].to, reef::Vec2(30, 60));
}

TEST_F(EffectsTest, TheGeneratorIsTheClassicLinearCongruentialOne) {
    uint32_t seed = 1;
    EXPECT_EQ(glowkit::getNextRandom(&seed), 16838);
    EXPECT_EQ(seed, 1103527590u);
    EXPECT_EQ(glowkit::getNextRandom(&seed), 5758);
}

TEST_F(EffectsTest, ABoltOfTheDefaultJitterIsThirtyTwoPiecesAndTheSeedFixesItsShape) {
    auto bolt = [](uint32_t seed) {
        std::vector<glowkit::LightningPiece> pieces;
        glowkit::drawLightning(reef::Vec2(0, 0), reef::Vec2(0, 400), 120, 4, seed, pieces);
        return pieces;
    };
    const auto first = bolt(77u);
    const auto again = bolt(77u);
    const auto other = bolt(78u);
    ASSERT_EQ(first.size(), 32u);
    bool same = true;
    bool differs = false;
    for (size_t i = 0; i < first.size(); ++i) {
        same = same && first[i].from == again[i].from && first[i].to == again[i].to;
        differs = differs || first[i].from != other[i].from || first[i].to != other[i].to;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
    // Every midpoint moves at most half the jitter: the bolt stays near its line.
    for (const auto& piece : first) {
        EXPECT_LE(std::fabs(piece.from.x), 120.0f);
    }
}

TEST_F(EffectsTest, ABoltIsDrawnAsTrianglesAndTakesANewShapeEveryFrame) {
    reef::Scene* scene = runScene();
    glowkit::Lighting* bolt = glowkit::Lighting::lightningWithStrikePoint(reef::Vec2(100, 100));
    bolt->setStrikePoint3(reef::Vec2(300, 700));
    scene->addChild(bolt);
    const uint32_t seed = bolt->getSeed();
    reef::Director::getInstance().drawFrame();
    size_t vertices = 0;
    for (const reef::DrawBatch& batch : reef::Director::getInstance().getLastDrawList().batches) {
        vertices += batch.texture == 0 ? batch.vertices.size() : 0;
    }
    EXPECT_EQ(vertices, 32u * 6u) << "two triangles per straight piece";
    EXPECT_NE(bolt->getSeed(), seed);
}

TEST_F(EffectsTest, AStrikeFadesItsBoltsAndCallsBackAfterHalfASecond) {
    reef::Scene* scene = runScene();
    LightingLayer* layer = LightingLayer::create();
    scene->addChild(layer);
    int called = 0;
    layer->strike(reef::Vec2(320, 500),
                  {reef::Vec2(100, 900), reef::Vec2(500, 900), reef::Vec2(320, 300)},
                  [&](reef::Node* node) {
                      EXPECT_EQ(node, layer);
                      ++called;
                  });
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    step(28);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    step(3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "faded bolts remove themselves";
}

TEST_F(EffectsTest, AStrikeWithNoTargetsStillCallsBack) {
    reef::Scene* scene = runScene();
    LightingLayer* layer = LightingLayer::create();
    scene->addChild(layer);
    int called = 0;
    layer->strike(reef::Vec2(320, 500), {}, [&](reef::Node*) { ++called; });
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    step(31);
    EXPECT_EQ(called, 1);
}

namespace {
struct CountCase {
    const char* shown;
    int to;
    std::vector<std::pair<float, std::string>> steps;
};
}  // namespace

TEST_F(EffectsTest, TheCountingActionRollsTheLabelToItsValue) {
    const CountCase cases[] = {
        {"120", 150, {{0.0f, "120"}, {0.5f, "135"}, {1.0f, "150"}}},
        {"150", 120, {{0.0f, "150"}, {0.5f, "135"}, {1.0f, "120"}}},
        {"score", 10, {{0.0f, "0"}, {0.25f, "2"}, {1.0f, "10"}}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.shown);
        reef::Label* label = reef::Label::createWithBMFont(AssetsHelper::FONT_TOP_SCORE, c.shown);
        ASSERT_NE(label, nullptr);
        glowkit::PLabelGrowTo* action = glowkit::PLabelGrowTo::actionWithDuration(0.5f, c.to);
        action->startWithTarget(label);
        for (const auto& [t, text] : c.steps) {
            action->update(t);
            EXPECT_EQ(label->getString(), text) << "t = " << t;
        }
    }
}

TEST_F(EffectsTest, TheCountingActionEndsOnTheExactScoreOnRealFrames) {
    reef::Scene* scene = runScene();
    reef::Label* label = reef::Label::createWithBMFont(AssetsHelper::FONT_TOP_SCORE, "7");
    scene->addChild(label);
    label->runAction(glowkit::PLabelGrowTo::actionWithDuration(0.5f, 1234));
    step(15);
    const int halfway = std::stoi(label->getString());
    EXPECT_GT(halfway, 7);
    EXPECT_LT(halfway, 1234);
    step(16);
    EXPECT_EQ(label->getString(), "1234");
}
