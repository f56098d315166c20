#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/ParticleDefinition.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Texture2D.h"

namespace reef {

// An emitter of textured particles read from a definition file. It runs while it is on the
// running scene, advancing with the fixed steps; the same definition and seed give the same
// particles on every run. "Free" particles stay where they were born when the emitter moves
// (a trail); "relative" ones move with it.
class ParticleSystem : public Node {
public:
    using PositionType = ParticleDefinition::PositionType;

    static constexpr uint32_t DEFAULT_SEED = 20131212u;
    // Lives and durations within this many seconds of their end count as over, so that a
    // life of N/60 s lasts exactly N fixed steps.
    static constexpr float TIME_TOLERANCE = 1e-4f;

    // A missing file logs a line and gives an emitter that emits nothing.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithDefinition(const ParticleDefinition& definition);

    // Starts emitting again from the beginning, dropping the particles alive.
    void resetSystem();
    // Stops emitting; the particles alive finish their lives.
    void stopSystem();
    bool isActive() const { return active; }
    // Once stopped and empty, the emitter takes itself out of its parent.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish; }
    void setDuration(float seconds) { definition.duration = seconds; }
    float getDuration() const { return definition.duration; }
    void setPositionType(PositionType type) { definition.positionType = type; }
    PositionType getPositionType() const { return definition.positionType; }
    void setEmissionRate(float perSecond) { definition.emissionRate = perSecond; }
    void setBlendAdditive(bool additive) { definition.additive = additive; }
    bool isBlendAdditive() const { return definition.additive; }
    // Seed 0 would stop the generator; it picks the default seed instead.
    void setRandomSeed(uint32_t seed) { randomState = seed == 0 ? DEFAULT_SEED : seed; }
    const ParticleDefinition& getDefinition() const { return definition; }
    size_t getParticleCount() const { return particles.size(); }
    Texture2D* getTexture() const { return texture.get(); }

    // One live particle; `position` is relative to `origin`, which is the emitter's place in
    // design coordinates at birth (free) or the emitter's own origin (relative).
    struct Particle {
        Vec2 origin;
        Vec2 position;
        Vec2 velocity;
        Color4F color;
        Color4F colorPerSecond;
        float size = 0.0f;
        float sizePerSecond = 0.0f;
        float rotation = 0.0f;
        float rotationPerSecond = 0.0f;
        float life = 0.0f;
    };
    const std::vector<Particle>& getParticles() const { return particles; }
    // Where a particle is drawn, in design coordinates.
    Vec2 getParticleWorldPosition(const Particle& particle) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
              Color3B displayColor) override;

protected:
    ParticleSystem() = default;

private:
    void emit(float dt);
    void addParticle(const Vec2& emitterWorld);
    void advanceParticles(float dt);
    // Uniform in -1..1.
    float randomSigned();

    ParticleDefinition definition;
    RefPtr<Texture2D> texture;
    std::vector<Particle> particles;
    uint32_t randomState = DEFAULT_SEED;
    double elapsed = 0.0;
    float emitCounter = 0.0f;
    bool active = true;
    bool autoRemoveOnFinish = false;
};

// The name some callers know the emitter by; it is the same class.
using ParticleSystemQuad = ParticleSystem;

}  // namespace reef
