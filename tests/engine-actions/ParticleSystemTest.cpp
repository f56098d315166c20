/*
 * Runs particle emitters from small definition files written by the tests and checks parsing,
 * emission, lifetime, placement and drawing. Most tests share one definition whose numbers make
 * counting easy: with 60 steps to a second, a rate of 60 gives one new particle a step, and a life
 * of 0.5 s is 30 steps. A test usually adds an emitter to the scene, advances a fixed number of
 * steps and then reads the particles or the recorded frame. Exact counts therefore depend on the
 * step length, the rate and the life together.
 */
#include <string>

#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/ParticleSystem.h"
#include "tests/engine-actions/EngineFixture.h"

using namespace reef;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

// Writes the number with six decimals, so 0.5 becomes 0.500000; a value below a millionth would be
// written as zero.
std::string real(const char* key, float value) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(value) + "</real>";
}

}  // namespace

class ParticleSystemTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The content is not a real image; the tests need a file that can be found under this
        // name.
        writeFile("effects/spark.png", "picture");
        // 60 particles a second that live 0.5 s, for 1 s.
        writeFile("effects/burst.plist",
                  plist("<key>texture</key><string>effects/spark.png</string>"
                        "<key>maxParticles</key><integer>50</integer>" +
                        real("duration", 1.0f) + real("emissionRate", 60.0f) + real("life", 0.5f) +
                        real("speed", 120.0f) + real("angle", 90.0f) + real("startSize", 10.0f) +
                        real("endSize", 30.0f) + "<key>additive</key><true/>"));
    }

    // Puts every emitter at the same point, which lets tests compare two emitters directly and
    // work out expected positions from (100, 100).
    ParticleSystem* addSystem(const std::string& file) {
        ParticleSystem* system = ParticleSystem::create(file);
        system->setPosition(Vec2(100.0f, 100.0f));
        scene->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemTest, ReadsTheDefinitionKeysAndDefaults) {
    ParticleSystem* system = ParticleSystem::create("effects/burst.plist");
    const ParticleDefinition& d = system->getDefinition();
    EXPECT_EQ(d.texture, "effects/spark.png");
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_FLOAT_EQ(d.duration, 1.0f);
    EXPECT_FLOAT_EQ(d.emissionRate, 60.0f);
    EXPECT_TRUE(d.additive);
    EXPECT_EQ(d.positionType, ParticleDefinition::PositionType::FREE);
    // The file gives no colours, so these are defaults: a particle starts opaque and ends fully
    // transparent.
    EXPECT_FLOAT_EQ(d.startColor.a, 1.0f);
    EXPECT_FLOAT_EQ(d.endColor.a, 0.0f);
    EXPECT_NE(system->getTexture(), nullptr);

    writeFile("effects/plain.plist",
              plist("<key>maxParticles</key><integer>20</integer>" + real("life", 2.0f) +
                    "<key>positionType</key><string>relative</string>"));
    const ParticleDefinition& p = ParticleSystem::create("effects/plain.plist")->getDefinition();
    // No rate is given here, so it is derived as 20 particles / 2 s = 10 a second, which keeps the
    // emitter just full.
    EXPECT_FLOAT_EQ(p.emissionRate, 10.0f) << "max particles / life";
    EXPECT_FLOAT_EQ(p.endSize, ParticleDefinition::KEEP_START_SIZE);
    EXPECT_EQ(p.positionType, ParticleDefinition::PositionType::RELATIVE);
}

// A damaged file found by fuzzing: a count beyond any integer once made every frame emit
// billions of particles.
TEST_F(ParticleSystemTest, AnEndlessParticleCountIsCapped) {
    // Thirty digits do not fit even a 64-bit integer. As no rate is given either, the rate is
    // derived from this count, so the cap has to apply before that division to bound both.
    writeFile("effects/endless.plist",
              plist("<key>texture</key><string>effects/spark.png</string>"
                    "<key>maxParticles</key><integer>999999999999999999999999999999</integer>"));
    ParticleSystem* system = addSystem("effects/endless.plist");
    EXPECT_EQ(system->getDefinition().maxParticles, ParticleDefinition::MAX_PARTICLES);
    steps(3);
    // An upper bound is enough, because how many appear in three steps depends on the default
    // life.
    EXPECT_LE(system->getParticleCount(), static_cast<size_t>(ParticleDefinition::MAX_PARTICLES));
}

TEST_F(ParticleSystemTest, CountGrowsWithTheRateAndOldParticlesDie) {
    ParticleSystem* system = addSystem("effects/burst.plist");
    steps(10);
    // One particle a step and none old enough to die yet.
    EXPECT_EQ(system->getParticleCount(), 10u);
    steps(20);
    // Each lives 0.5 s (30 steps, counting the step it is born in): the oldest just died.
    EXPECT_EQ(system->getParticleCount(), 29u);
    steps(20);
    // After 50 steps 50 were emitted and 21 have died. Births and deaths now balance, and the
    // emitter is still active because its duration is 60 steps.
    EXPECT_EQ(system->getParticleCount(), 29u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, StopsEmittingAfterItsDurationAndThenEmpties) {
    ParticleSystem* system = addSystem("effects/burst.plist");
    // 60 steps are the whole duration of 1 s. Emission ends, but the particles born in the last
    // half second are still alive.
    steps(60);
    EXPECT_FALSE(system->isActive());
    size_t left = system->getParticleCount();
    EXPECT_GT(left, 0u);
    // As long as one particle's life, so even the last one born is gone.
    steps(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "kept: auto remove was not asked for";
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheFinishedEmitterAway) {
    ParticleSystem* system = addSystem("effects/burst.plist");
    system->setAutoRemoveOnFinish(true);
    steps(60);
    // Emission is over but particles are still alive, so removal must wait for them and not just
    // for the duration.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // 30 steps empty the emitter, as the test before shows; one more leaves room for the removal
    // itself.
    steps(31);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StopAndResetRestartTheEmission) {
    ParticleSystem* system = addSystem("effects/burst.plist");
    // Without an end of its own, the emitter can only fall silent through stopSystem, so the
    // duration cannot explain the zeros below.
    system->setDuration(ParticleDefinition::FOREVER);
    system->stopSystem();
    steps(30);
    EXPECT_EQ(system->getParticleCount(), 0u) << "created stopped, nothing comes out";
    system->resetSystem();
    steps(6);
    EXPECT_EQ(system->getParticleCount(), 6u);
    system->stopSystem();
    steps(6);
    // The oldest of the six has lived 12 of its 30 steps, so stopping must not have removed any.
    EXPECT_EQ(system->getParticleCount(), 6u) << "particles alive finish their lives";
    steps(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Ten more seconds show that a stopped emitter does not start again by itself.
    steps(600);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAndRelativeOnesFollow) {
    ParticleSystem* trail = addSystem("effects/burst.plist");
    ParticleSystem* follower = addSystem("effects/burst.plist");
    follower->setPositionType(ParticleDefinition::PositionType::RELATIVE);
    steps(1);
    // Must hold before the first particle is read below.
    ASSERT_EQ(trail->getParticleCount(), 1u);
    Vec2 freeBefore = trail->getParticleWorldPosition(trail->getParticles()[0]);
    Vec2 relativeBefore = follower->getParticleWorldPosition(follower->getParticles()[0]);
    // Both emitters jump by 300 with no step in between, so a difference in a particle's world
    // position comes from the emitter's place and not from flight. The free particle must match
    // exactly, while the relative one gets a tolerance for the arithmetic.
    trail->setPosition(Vec2(400.0f, 100.0f));
    follower->setPosition(Vec2(400.0f, 100.0f));
    Vec2 freeAfter = trail->getParticleWorldPosition(trail->getParticles()[0]);
    Vec2 relativeAfter = follower->getParticleWorldPosition(follower->getParticles()[0]);
    EXPECT_EQ(freeAfter, freeBefore);
    EXPECT_NEAR(relativeAfter.x - relativeBefore.x, 300.0f, 1e-3);
    // Emitted straight up at 120 px/s from the emitter.
    EXPECT_NEAR(freeBefore.x, 100.0f, 1e-3);
    // One step at 120 px/s is 120 / 60 = 2 px, added to the emitter's y of 100.
    EXPECT_NEAR(freeBefore.y, 102.0f, 1e-3);
}

TEST_F(ParticleSystemTest, SameDefinitionGivesTheSameParticles) {
    writeFile("effects/spray.plist",
              plist("<key>texture</key><string>effects/spark.png</string>" +
                    real("angleVariance", 180.0f) + real("speedVariance", 50.0f) +
                    real("lifeVariance", 0.5f) + real("sourceVarianceX", 20.0f)));
    ParticleSystem* a = addSystem("effects/spray.plist");
    ParticleSystem* b = addSystem("effects/spray.plist");
    steps(20);
    // The loop takes its length from the first emitter and indexes both, so the counts must agree
    // first.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    ASSERT_GT(a->getParticleCount(), 10u);
    bool spread = false;
    for (size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
        // Guards against a hollow success: if the variances were ignored, both emitters would
        // agree although nothing was random.
        spread = spread || a->getParticles()[i].position != a->getParticles()[0].position;
    }
    EXPECT_TRUE(spread) << "variances spread the particles";
}

TEST_F(ParticleSystemTest, DrawsAdditiveQuadsThatGrowToTheEndSize) {
    ParticleSystem* system = addSystem("effects/burst.plist");
    steps(15);
    Director::getInstance().drawFrame();
    ASSERT_EQ(backend.lastFrame.batches.size(), 1u);
    const DrawBatch& batch = backend.lastFrame.batches[0];
    EXPECT_EQ(batch.blend, BlendMode::ADDITIVE);
    // Each particle is a quad made of two triangles, which takes 6 vertices.
    EXPECT_EQ(batch.vertices.size(), system->getParticleCount() * 6);
    // The oldest particle has lived 15 steps of its 30: its size is half-way from 10 to 30.
    float oldest = 0.0f;
    for (const auto& p : system->getParticles()) {
        // Size grows with age in this definition, so the largest particle is the oldest.
        oldest = std::max(oldest, p.size);
    }
    // 10 + (30 - 10) * 15 / 30 = 20. One step more or less would change the size by about 0.67,
    // far beyond the tolerance.
    EXPECT_NEAR(oldest, 20.0f, 0.01f);
}

TEST_F(ParticleSystemTest, MissingDefinitionEmitsNothing) {
    // Creation still has to return a usable node, since the helper positions it and adds it to the
    // scene at once.
    ParticleSystem* system = addSystem("effects/none.plist");
    steps(30);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(logged("effects/none.plist"));
    Director::getInstance().drawFrame();
    EXPECT_TRUE(backend.lastFrame.batches.empty());
}

TEST_F(ParticleSystemTest, EmitterMovedByAnActionLeavesATrail) {
    // A shot's trail: the emitter follows the bubble, the particles stay where they were born.
    ParticleSystem* trail = addSystem("effects/burst.plist");
    trail->setDuration(ParticleDefinition::FOREVER);
    // 150 px in 0.25 s is 10 px a step for 15 steps, from x 100 to 250. The particles fly straight
    // up, so the x of each still tells where the emitter was at its birth.
    trail->runAction(MoveBy::create(0.25f, Vec2(150.0f, 0.0f)));
    steps(15);
    // These starting values fail both expectations below if there are no particles at all.
    float minX = 1e9f, maxX = -1e9f;
    for (const auto& p : trail->getParticles()) {
        Vec2 at = trail->getParticleWorldPosition(p);
        minX = std::min(minX, at.x);
        maxX = std::max(maxX, at.x);
    }
    EXPECT_LT(minX, 120.0f);
    EXPECT_GT(maxX, 230.0f);
}

TEST_F(ParticleSystemTest, RelativeParticlesAreDrawnThroughTheirParentsPlace) {
    // An effect in an overlay that slid up by 500: its particles are drawn with the overlay.
    Node* overlay = Node::create();
    overlay->setPosition(Vec2(0.0f, 500.0f));
    scene->addChild(overlay);
    ParticleSystem* system = ParticleSystem::create("effects/burst.plist");
    system->setPositionType(ParticleDefinition::PositionType::RELATIVE);
    system->setPosition(Vec2(100.0f, 100.0f));
    overlay->addChild(system);
    steps(1);
    Director::getInstance().drawFrame();
    ASSERT_EQ(backend.lastFrame.batches.size(), 1u);
    float sumY = 0.0f;
    for (const Vertex& v : backend.lastFrame.batches[0].vertices) {
        sumY += v.pos.y;
    }
    // One particle, 10 across, 2 above the emitter: its corners average at its centre.
    EXPECT_NEAR(sumY / 6.0f, 602.0f, 1e-3);
}
