#pragma once

#include <string>

#include "engine/core/Types.h"
#include "engine/core/Value.h"

namespace reef {

// How a particle effect looks and moves, as read from its property list (docs/FORMATS.md).
// Every key is optional; a missing key keeps the default below.
class ParticleDefinition {
public:
    static constexpr float FOREVER = -1.0f;
    static constexpr float KEEP_START_SIZE = -1.0f;
    // Far above any effect of the game (the largest has a few hundred); a damaged file asking
    // for more gets this many, so it cannot stall a frame emitting or exhaust memory.
    static constexpr int MAX_PARTICLES = 10000;

    enum class PositionType { FREE, RELATIVE };

    // The definition of a dictionary; values of the wrong type count as missing.
    static ParticleDefinition fromValueMap(const ValueMap& map);

    std::string texture = "effects/fire.png";
    int maxParticles = 100;
    float duration = FOREVER;
    float emissionRate = 100.0f;
    float life = 1.0f;
    float lifeVariance = 0.0f;
    float angle = 90.0f;
    float angleVariance = 0.0f;
    float speed = 100.0f;
    float speedVariance = 0.0f;
    Vec2 gravity{0.0f, 0.0f};
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    Vec2 sourceVariance{0.0f, 0.0f};
    float startSize = 32.0f;
    float startSizeVariance = 0.0f;
    float endSize = KEEP_START_SIZE;
    float startSpin = 0.0f;
    float endSpin = 0.0f;
    Color4F startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color4F startColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor{1.0f, 1.0f, 1.0f, 0.0f};
    Color4F endColorVariance{0.0f, 0.0f, 0.0f, 0.0f};
    bool additive = false;
    PositionType positionType = PositionType::FREE;
};

}  // namespace reef
