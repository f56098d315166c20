/*
 * Emits, ages and draws particles from one definition. Entering the scene schedules update, which
 * first lets emit turn elapsed time into whole particles and then has advanceParticles move,
 * recolour and retire them, so a new particle is already advanced in the step that made it. The
 * random draws come from one generator state in the emitter, so adding, dropping or moving a draw
 * changes each particle that follows. draw only reads the particles and builds two triangles for
 * each. Whether a particle is free or relative decides which transform places it, both at birth
 * and when drawn.
 */
#include "engine/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Renderer.h"
#include "engine/core/TextureCache.h"

namespace reef {

namespace {

// Despite its name this does not blend two colours: each channel is base plus spread times its own
// random factor, held to 0..1. Base 0.9, spread 0.3 and factor 0.5 give 1.05, stored as 1.
Color4F lerpColor(const Color4F& base, const Color4F& spread, float r1, float r2, float r3,
                  float r4) {
    auto clamp01 = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return Color4F(clamp01(base.r + spread.r * r1), clamp01(base.g + spread.g * r2),
                   clamp01(base.b + spread.b * r3), clamp01(base.a + spread.a * r4));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    if (!FileUtils::getInstance().isFileExist(plistFile)) {
        logWarning("ParticleSystem: no definition %s, nothing is emitted", plistFile.c_str());
        ParticleDefinition empty;
        // A limit of 0 keeps createWithDefinition from loading the default texture, and keeps emit
        // from adding particles even if a rate is set later.
        empty.maxParticles = 0;
        empty.emissionRate = 0.0f;
        return createWithDefinition(empty);
    }
    ParticleDefinition definition =
        ParticleDefinition::fromValueMap(FileUtils::getInstance().getValueMapFromFile(plistFile));
    // An effect names its picture from the top of the assets.
    definition.texture = FileUtils::assetNamedIn(plistFile, "", definition.texture);
    return createWithDefinition(definition);
}

ParticleSystem* ParticleSystem::createWithDefinition(const ParticleDefinition& definition) {
    auto* system = new ParticleSystem();
    system->init();
    system->definition = definition;
    if (definition.maxParticles > 0) {
        // The RefPtr holds its own reference, so the texture lives at least as long as the
        // emitter.
        system->texture =
            RefPtr<Texture2D>(TextureCache::getInstance().addImage(definition.texture));
    }
    return autoreleased(system);
}

// The random state is left as it is, so a restarted effect continues the sequence instead of
// repeating its first particles; call setRandomSeed as well for an exact replay.
void ParticleSystem::resetSystem() {
    active = true;
    elapsed = 0.0;
    emitCounter = 0.0f;
    particles.clear();
}

void ParticleSystem::stopSystem() {
    active = false;
    emitCounter = 0.0f;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Advances randomState and maps it onto the signed range: a state near the middle of the 32-bit
// range gives about 0. A nonzero state never becomes 0, because each shift and xor step can be
// undone.
float ParticleSystem::randomSigned() {
    // xorshift32: the same sequence on every machine and standard library.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return static_cast<float>(randomState) / 4294967295.0f * 2.0f - 1.0f;
}

void ParticleSystem::update(float dt) {
    if (active) {
        // Emission comes before the duration check, so the step that reaches the end still emits,
        // and a duration of 0 gives one step of particles. A negative duration never ends.
        emit(dt);
        elapsed += dt;
        if (definition.duration >= 0.0f &&
            elapsed >= static_cast<double>(definition.duration) - TIME_TOLERANCE) {
            stopSystem();
        }
    }
    advanceParticles(dt);
    if (!active && particles.empty() && autoRemoveOnFinish && getParent() != nullptr) {
        // Done last, since leaving the parent may drop the final reference to this emitter.
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// Adds the particles due in this step. At 30 per second the interval is 1/30 s, so with steps of
// 1/60 s one particle appears every second step; the unused time stays in emitCounter.
void ParticleSystem::emit(float dt) {
    if (definition.emissionRate <= 0.0f) {
        return;
    }
    size_t limit = static_cast<size_t>(std::max(0, definition.maxParticles));
    float interval = 1.0f / definition.emissionRate;
    if (particles.size() < limit) {
        emitCounter += dt;
    }
    // Found once, so all free particles born in one step share the same origin.
    Vec2 emitterWorld = getNodeToWorldTransform().transformPoint(Vec2::ZERO);
    // A burst emits most of its particles in its first step: room for them is made once.
    // Clamped in float first: a damaged file's rate must not overflow the count.
    const float ratio = emitCounter / interval;
    const float dueNow = ratio > 0.0f ? std::min(ratio, static_cast<float>(limit)) : 0.0f;
    // The extra one covers a particle let out by the tolerance in the loop below, which the
    // truncated ratio misses.
    const size_t due = static_cast<size_t>(dueNow) + 1;
    const size_t needed = std::min(limit, particles.size() + due);
    if (particles.capacity() < needed) {
        // Growing at least twofold avoids a reallocation in every step while the count climbs.
        // With capacity 10, a need of 13 and a limit of 100, room is made for 20.
        particles.reserve(std::min(limit, std::max(needed, 2 * particles.capacity())));
    }
    // The small tolerance lets out a particle due exactly now although rounding left the counter
    // just short of the interval.
    while (particles.size() < limit && emitCounter >= interval - 1e-6f) {
        addParticle(emitterWorld);
        emitCounter -= interval;
    }
    // A full emitter does not save up particles for later.
    if (particles.size() >= limit) {
        emitCounter = 0.0f;
    }
}

// Takes 14 random draws for each particle whatever the variances are, so setting one to 0 does not
// shift the draws behind the other values.
void ParticleSystem::addParticle(const Vec2& emitterWorld) {
    const ParticleDefinition& d = definition;
    Particle p;
    p.life = std::max(0.0f, d.life + d.lifeVariance * randomSigned());
    p.origin = d.positionType == PositionType::FREE ? emitterWorld : Vec2::ZERO;
    p.position = Vec2(d.sourceVariance.x * randomSigned(), d.sourceVariance.y * randomSigned());
    float angle = degreesToRadians(d.angle + d.angleVariance * randomSigned());
    float speed = d.speed + d.speedVariance * randomSigned();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    // Drawing into named values first fixes which channel gets which number; as call arguments
    // their order would be left to the compiler.
    float r1 = randomSigned(), r2 = randomSigned(), r3 = randomSigned(), r4 = randomSigned();
    p.color = lerpColor(d.startColor, d.startColorVariance, r1, r2, r3, r4);
    r1 = randomSigned(), r2 = randomSigned(), r3 = randomSigned(), r4 = randomSigned();
    Color4F end = lerpColor(d.endColor, d.endColorVariance, r1, r2, r3, r4);
    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * randomSigned());
    float endSize = d.endSize == ParticleDefinition::KEEP_START_SIZE ? p.size : d.endSize;
    p.rotation = d.startSpin;
    // Rates spread the whole change over the particle's own life: alpha going from 1 to 0 in 2 s
    // changes by -0.5 per second. A life of 0 skips the division, and advanceParticles removes
    // that particle in the same update.
    if (p.life > 0.0f) {
        float perSecond = 1.0f / p.life;
        p.colorPerSecond =
            Color4F((end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond);
        p.sizePerSecond = (endSize - p.size) * perSecond;
        p.rotationPerSecond = (d.endSpin - d.startSpin) * perSecond;
    }
    particles.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    const ParticleDefinition& d = definition;
    // Most effects pull their particles by gravity alone; the direction from the emitter, a
    // square root per particle, is then not needed.
    const bool pulled = d.radialAccel != 0.0f || d.tangentialAccel != 0.0f;
    size_t i = 0;
    while (i < particles.size()) {
        Particle& p = particles[i];
        p.life -= dt;
        if (p.life <= TIME_TOLERANCE) {
            // Filling the gap with the last particle avoids shifting the rest, at the price of
            // their order. The index stays put so that the moved particle is handled in this step
            // too.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        Vec2 accel = d.gravity;
        if (pulled) {
            Vec2 radial = p.position.getNormalized();
            // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            accel = radial * d.radialAccel + tangential * d.tangentialAccel + d.gravity;
        }
        // Velocity changes before position, so the new speed already counts in this step; swapping
        // the two would alter each accelerated path.
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        p.color.r += p.colorPerSecond.r * dt;
        p.color.g += p.colorPerSecond.g * dt;
        p.color.b += p.colorPerSecond.b * dt;
        p.color.a += p.colorPerSecond.a * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
        p.rotation += p.rotationPerSecond * dt;
        ++i;
    }
}

Vec2 ParticleSystem::getParticleWorldPosition(const Particle& particle) const {
    if (definition.positionType == PositionType::FREE) {
        return particle.origin + particle.position;
    }
    return getNodeToWorldTransform().transformPoint(particle.position);
}

void ParticleSystem::draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
                          Color3B displayColor) {
    // An emitter without a texture has nothing to draw.
    if (!texture || particles.empty()) {
        return;
    }
    bool free = definition.positionType == PositionType::FREE;
    std::vector<Vertex> vertices;
    vertices.reserve(particles.size() * 6);
    for (const Particle& p : particles) {
        Vec2 centre = free ? p.origin + p.position : p.position;
        float half = p.size * 0.5f;
        // Spin is clockwise, like node rotation.
        float radians = -degreesToRadians(p.rotation);
        float c = std::cos(radians);
        float s = std::sin(radians);
        // Turns a corner offset around the particle's centre. A rotation of 90 makes c 0 and s -1,
        // which sends (1, 0) to (0, -1).
        auto corner = [&](float x, float y) { return centre + Vec2(x * c - y * s, x * s + y * c); };
        Color4F tint(p.color.r * displayColor.r / 255.0f, p.color.g * displayColor.g / 255.0f,
                     p.color.b * displayColor.b / 255.0f, p.color.a * displayOpacity);
        Color4B color(tint);
        // Texture v runs downwards while y runs upwards, so the bottom corners take v = 1. The two
        // triangles share the diagonal from bl to tr.
        Vertex bl{corner(-half, -half), color, Vec2(0.0f, 1.0f)};
        Vertex br{corner(half, -half), color, Vec2(1.0f, 1.0f)};
        Vertex tr{corner(half, half), color, Vec2(1.0f, 0.0f)};
        Vertex tl{corner(-half, half), color, Vec2(0.0f, 0.0f)};
        vertices.insert(vertices.end(), {bl, br, tr, bl, tr, tl});
    }
    BlendMode blend = definition.additive ? BlendMode::ADDITIVE : BlendMode::NORMAL;
    // Free particles are already in design coordinates; relative ones follow the emitter.
    renderer.drawTriangles(texture->getHandle(), blend, free ? Mat3::identity() : worldTransform,
                           vertices.data(), vertices.size());
}

}  // namespace reef
