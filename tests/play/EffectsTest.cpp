/*
 * Checks the lightning, glow and score-counting effects at three levels: calling the drawing and
 * action code directly, running nodes in a bare scene, and firing a thunder shot on a real board.
 * Tests that need time to pass put their nodes under the scene from runScene and then step the
 * Director, with elapsed time expressed as a number of frames at 60 per second. Tests that look at
 * what is drawn call drawFrame first and then count vertices in the Director's last draw list.
 */
#include <cmath>

#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "game/present/AssetsHelper.h"
#include "game/present/Lighting.h"
#include "game/present/LightingLayer.h"
#include "game/present/PLabelGrowTo.h"
#include "tests/play/PlayFixture.h"

namespace {

class EffectsTest : public PlayFixture {
protected:
    reef::Scene* runScene() {
        reef::Scene* scene = reef::Scene::create();
        reef::Director::getInstance().runWithScene(scene);
        return scene;
    }
    // Advances the running scene by whole frames, so timing checks don't depend on the wall clock:
    // 30 steps are half a second.
    static void step(int count) {
        for (int i = 0; i < count; ++i) {
            reef::Director::getInstance().stepFrame();
        }
    }
};

}  // namespace

TEST_F(EffectsTest, AJitterBelowTheMinimumDrawsOneStraightLineAndReturnsTheMidpoint) {
    std::vector<glowkit::LightningPiece> pieces;
    // The jitter of 3 is already below the minimum of 4, so no split takes place: the single piece
    // keeps both end points and the result is their plain midpoint, ((10 + 30) / 2, (20 + 60) / 2)
    // = (20, 40).
    const reef::Vec2 mid =
        glowkit::drawLightning(reef::Vec2(10, 20), reef::Vec2(30, 60), 3, 4, 1234u, pieces);
    EXPECT_EQ(mid, reef::Vec2(20, 40));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].from, reef::Vec2(10, 20));
    EXPECT_EQ(pieces[0].to, reef::Vec2(30, 60));
}

TEST_F(EffectsTest, TheGeneratorIsTheClassicLinearCongruentialOne) {
    // The state is advanced through the pointer: 1 * 1103515245 + 12345 = 1103527590. The returned
    // number comes from the upper bits, 1103527590 / 65536 = 16838 modulo 32768, so the state and
    // the result are checked separately.
    uint32_t seed = 1;
    EXPECT_EQ(glowkit::getNextRandom(&seed), 16838);
    EXPECT_EQ(seed, 1103527590u);
    EXPECT_EQ(glowkit::getNextRandom(&seed), 5758);
}

TEST_F(EffectsTest, ABoltOfTheDefaultJitterIsThirtyTwoPiecesAndTheSeedFixesItsShape) {
    auto bolt = [](uint32_t seed) {
        std::vector<glowkit::LightningPiece> pieces;
        // A jitter of 120 halved five times is 3.75, the first value under the minimum of 4. Five
        // rounds of splitting in two give 2^5 = 32 pieces, a count that depends on the jitter and
        // not on the seed.
        glowkit::drawLightning(reef::Vec2(0, 0), reef::Vec2(0, 400), 120, 4, seed, pieces);
        return pieces;
    };
    const auto first = bolt(77u);
    const auto again = bolt(77u);
    const auto other = bolt(78u);
    ASSERT_EQ(first.size(), 32u);
    // The two flags start opposite because they prove opposite things: equal seeds must agree in
    // every piece, while for different seeds one differing end point is enough.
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
    // Read before drawing, because drawing the bolt is what replaces its seed.
    const uint32_t seed = bolt->getSeed();
    reef::Director::getInstance().drawFrame();
    size_t vertices = 0;
    for (const reef::DrawBatch& batch : reef::Director::getInstance().getLastDrawList().batches) {
        // Texture 0 marks untextured geometry, which is how the bolt is told apart from textured
        // batches. The bolt should add 32 * 6 = 192 vertices.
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
    // One bolt is added per target, so three targets give three children at once, before any frame
    // has run.
    layer->strike(reef::Vec2(320, 500),
                  {reef::Vec2(100, 900), reef::Vec2(500, 900), reef::Vec2(320, 300)},
                  [&](reef::Node* node) {
                      EXPECT_EQ(node, layer);
                      ++called;
                  });
    EXPECT_EQ(layer->getChildrenCount(), 3u);
    // 28 frames are about 0.47 s, just short of the half second; the 3 further frames below reach
    // 31, about 0.52 s. The margin on both sides keeps the check independent of rounding in the
    // summed frame times.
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
    // With no targets there is no bolt whose end could trigger the callback, so the strike has to
    // report its end on its own; otherwise a caller waiting for it would hang.
    layer->strike(reef::Vec2(320, 500), {}, [&](reef::Node*) { ++called; });
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    step(31);
    EXPECT_EQ(called, 1);
}

namespace {
// One label to roll: its starting text, the value to reach, and pairs of progress (0 to 1) with
// the text expected at that point.
struct CountCase {
    const char* shown;
    int to;
    std::vector<std::pair<float, std::string>> steps;
};
}  // namespace

TEST_F(EffectsTest, TheCountingActionRollsTheLabelToItsValue) {
    // The cases cover counting up, counting down, and a text that is not a number, which counts
    // from 0. Fractions are dropped: a quarter of the way from 0 to 10 is 2.5, shown as 2.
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
        // The action is driven by hand instead of by a node, so it needs its target before the
        // first update. update takes the fraction of the duration that has passed, so the 0.5 s
        // given above has no influence on these values.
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
    // 15 frames are 0.25 s, half of the duration. The test asks for a value strictly between the
    // ends, not an exact one, since that would tie it to the frame at which the action starts
    // counting.
    step(15);
    const int halfway = std::stoi(label->getString());
    EXPECT_GT(halfway, 7);
    EXPECT_LT(halfway, 1234);
    // 31 frames in total, one more than the 0.5 s needs, so the last update has happened and the
    // label must show the target itself.
    step(16);
    EXPECT_EQ(label->getString(), "1234");
}

namespace {
struct DrawnVertices {
    size_t bolts = 0;     // untextured triangles: the lightning
    size_t additive = 0;  // particles
};

// Draws a fresh frame and sorts its vertices into the two groups. Blend mode is tested first, so
// an additive batch without a texture counts as glow and not as lightning.
DrawnVertices drawnVertices() {
    reef::Director::getInstance().drawFrame();
    DrawnVertices drawn;
    for (const reef::DrawBatch& batch : reef::Director::getInstance().getLastDrawList().batches) {
        if (batch.blend == reef::BlendMode::ADDITIVE) {
            drawn.additive += batch.vertices.size();
        } else if (batch.texture == 0) {
            drawn.bolts += batch.vertices.size();
        }
    }
    return drawn;
}
}  // namespace

// A thunder shot on a real board, as the player sees it: the trail glows additively over the
// board, and one bolt of 32 pieces runs to each other red bubble.
TEST_F(EffectsTest, AThunderShotDrawsItsBoltsAndGlowingParticles) {
    play(MODE_CLASSICAL, makeBoard({"h . . a a . a .", "g", "h", "g"}));
    driver->stepFrames(31);
    EXPECT_EQ(drawnVertices().additive, 0u) << "a quiet board has no glow";
    ASSERT_NE(driver->fire(COLOR_A, 0.0f, PROPS_THUNDER), nullptr);
    driver->stepFrames(4);
    EXPECT_GT(drawnVertices().additive, 0u) << "the trail";
    // Runs until the landed shot has started its prop effect. The second condition ends the loop
    // if the shot is gone without one, so a failure shows up in the checks below and not as an
    // endless loop.
    while (!driver->getLayer()->isPropsBusy() && driver->getLayer()->getFlyingCount() > 0) {
        driver->stepFrames(1);
    }
    driver->stepFrames(1);
    // Three red bubbles stand on the board besides the shot, so 3 bolts * 32 pieces * 6 vertices =
    // 576.
    EXPECT_EQ(drawnVertices().bolts, 3u * 32u * 6u);
    driver->stepUntilResolved();
    // One second is well beyond the half second a strike takes to fade.
    driver->stepFrames(60);
    EXPECT_EQ(drawnVertices().bolts, 0u) << "the bolts have faded and gone";
}
