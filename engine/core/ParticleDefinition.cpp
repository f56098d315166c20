/*
 * Turns a property list dictionary into a ParticleDefinition. fromValueMap starts from the
 * header's defaults and overwrites a field only when its key holds a usable value, so a partly
 * filled dictionary still gives a complete definition. The small readers keep that rule by leaving
 * their output reference alone on failure. The order of reads matters for the emission rate, whose
 * fallback is worked out from the particle limit and life read before it.
 */
#include "engine/core/ParticleDefinition.h"

#include <algorithm>

namespace reef {

namespace {

// A whole number may arrive as INTEGER, so both kinds count wherever a float is wanted.
bool isNumber(const Value& value) {
    return value.getType() == Value::Type::INTEGER || value.getType() == Value::Type::DOUBLE;
}

void readFloat(const ValueMap& map, const char* key, float& out) {
    auto it = map.find(key);
    if (it != map.end() && isNumber(it->second)) {
        out = it->second.asFloat();
    }
}

// All four parts are checked before out is written, so a bad list cannot leave a half-changed
// colour.
void readColor(const ValueMap& map, const char* key, Color4F& out) {
    auto it = map.find(key);
    if (it == map.end() || it->second.getType() != Value::Type::VECTOR) {
        return;
    }
    const ValueVector& parts = it->second.asValueVector();
    if (parts.size() != 4) {
        return;
    }
    for (const Value& part : parts) {
        if (!isNumber(part)) {
            return;
        }
    }
    out = Color4F(parts[0].asFloat(), parts[1].asFloat(), parts[2].asFloat(), parts[3].asFloat());
}

}  // namespace

ParticleDefinition ParticleDefinition::fromValueMap(const ValueMap& map) {
    ParticleDefinition d;
    auto texture = map.find("texture");
    if (texture != map.end() && texture->second.getType() == Value::Type::STRING) {
        d.texture = texture->second.asString();
    }
    auto max = map.find("maxParticles");
    if (max != map.end() && isNumber(max->second)) {
        // A count of -5 becomes 0 and 50000 becomes MAX_PARTICLES.
        d.maxParticles = std::clamp(max->second.asInt(), 0, MAX_PARTICLES);
    }
    readFloat(map, "duration", d.duration);
    readFloat(map, "life", d.life);
    readFloat(map, "lifeVariance", d.lifeVariance);
    // Must come after maxParticles and life, and before the emissionRate key, which overrides it.
    // 100 particles with a life of 2 s give 50 per second; a life of 0 or less gives 0 instead of
    // dividing by it.
    d.emissionRate = d.life > 0.0f ? static_cast<float>(d.maxParticles) / d.life : 0.0f;
    readFloat(map, "emissionRate", d.emissionRate);
    readFloat(map, "angle", d.angle);
    readFloat(map, "angleVariance", d.angleVariance);
    readFloat(map, "speed", d.speed);
    readFloat(map, "speedVariance", d.speedVariance);
    readFloat(map, "gravityX", d.gravity.x);
    readFloat(map, "gravityY", d.gravity.y);
    readFloat(map, "radialAccel", d.radialAccel);
    readFloat(map, "tangentialAccel", d.tangentialAccel);
    readFloat(map, "sourceVarianceX", d.sourceVariance.x);
    readFloat(map, "sourceVarianceY", d.sourceVariance.y);
    readFloat(map, "startSize", d.startSize);
    readFloat(map, "startSizeVariance", d.startSizeVariance);
    readFloat(map, "endSize", d.endSize);
    readFloat(map, "startSpin", d.startSpin);
    readFloat(map, "endSpin", d.endSpin);
    readColor(map, "startColor", d.startColor);
    readColor(map, "startColorVariance", d.startColorVariance);
    readColor(map, "endColor", d.endColor);
    readColor(map, "endColorVariance", d.endColorVariance);
    auto additive = map.find("additive");
    if (additive != map.end() && additive->second.getType() == Value::Type::BOOLEAN) {
        d.additive = additive->second.asBool();
    }
    auto position = map.find("positionType");
    if (position != map.end() && position->second.asString() == "relative") {
        d.positionType = PositionType::RELATIVE;
    }
    return d;
}

}  // namespace reef
