/*
 * Turns a bolt into jagged line pieces by recursive midpoint displacement and draws them as thin
 * quads. The shape depends only on the end points, the displacement settings and the seed, so
 * buildPieces repeats itself until one of them changes. draw changes the seed once its triangles
 * are submitted, which gives the next frame a new shape. The strike methods restart the
 * show-and-fade action and build no pieces themselves.
 */
#include "game/present/Lighting.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Random.h"
#include "engine/core/Renderer.h"
#include "game/board/GameUtils.h"

namespace glowkit {

namespace {
constexpr uint32_t LCG_MULTIPLIER = 1103515245u;
constexpr uint32_t LCG_INCREMENT = 12345u;
constexpr int JITTER_STEPS = 101;
constexpr double JITTER_SCALE = 100.0;
// A straight piece as a thin quad (two triangles) of the given width.
void appendLine(const LightningPiece& piece, float width, reef::Color4B color,
                std::vector<reef::Vertex>& out) {
    const reef::Vec2 along = piece.to - piece.from;
    const float length = along.length();
    // A zero-length piece has no direction, and the division by length below would fail.
    if (length <= 0.0f) {
        return;
    }
    // The perpendicular of the piece, scaled to half the width. For along (3, 4), length 5 and
    // width 2 the factor is 0.2, so side is (-0.8, 0.6), which is 1 long.
    const reef::Vec2 side = reef::Vec2(-along.y, along.x) * (width * 0.5f / length);
    const reef::Vertex a{piece.from - side, color, {0, 0}};
    const reef::Vertex b{piece.to - side, color, {0, 0}};
    const reef::Vertex c{piece.to + side, color, {0, 0}};
    const reef::Vertex d{piece.from + side, color, {0, 0}};
    out.insert(out.end(), {a, b, c, a, c, d});
}
}  // namespace

int getNextRandom(uint32_t* seed) {
    *seed = *seed * LCG_MULTIPLIER + LCG_INCREMENT;
    // The upper bits are used because the low bits of a generator modulo 2^32 repeat after short
    // periods. The mask keeps the result in 0..32767.
    return static_cast<int>((*seed >> 16) & 0x7FFF);
}

reef::Vec2 drawLightning(reef::Vec2 a, reef::Vec2 b, int displacement, int minDisplacement,
                         uint32_t seed, std::vector<LightningPiece>& pieces) {
    reef::Vec2 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // Displacement halves at each level until it drops below the minimum, which has to be at least
    // 1 because halving settles at 0. From 120 with minimum 4 it goes 60, 30, 15, 7, 3: five
    // splits, so 32 pieces.
    if (displacement < minDisplacement) {
        pieces.push_back({a, b});
        return mid;
    }
    uint32_t s = seed;
    const int r1 = getNextRandom(&s);
    const int r2 = getNextRandom(&s);
    // The remainder is 0..100, so the offset lies within half the displacement either way: 75 with
    // displacement 120 moves the point by 0.25 * 120 = 30.
    mid.x = static_cast<float>(mid.x + ((r1 % JITTER_STEPS) / JITTER_SCALE - 0.5) * displacement);
    mid.y = static_cast<float>(mid.y + ((r2 % JITTER_STEPS) / JITTER_SCALE - 0.5) * displacement);
    const int half = displacement / 2;
    // Both halves get the same seed, so their midpoints shift by equal offsets at each level. Both
    // also end at mid, so the pieces of the second half run from b backwards.
    drawLightning(a, mid, half, minDisplacement, s, pieces);
    drawLightning(b, mid, half, minDisplacement, s, pieces);
    return mid;
}

Lighting* Lighting::lightningWithStrikePoint(reef::Vec2 origin) {
    return lightningWithStrikePoint(origin, reef::Vec2{0, 0});
}

Lighting* Lighting::lightningWithStrikePoint(reef::Vec2 origin, reef::Vec2 point2) {
    auto* bolt = new Lighting();
    return reef::initialised(bolt, bolt->init() && bolt->initWithStrikePoint(origin, point2));
}

bool Lighting::initWithStrikePoint(reef::Vec2 origin) {
    return initWithStrikePoint(origin, reef::Vec2{0, 0});
}

bool Lighting::initWithStrikePoint(reef::Vec2 origin, reef::Vec2 point2) {
    strikePoint = origin;
    strikePoint2 = point2;
    strikePoint3 = reef::Vec2{0, 0};
    // point2 is stored, but no branch is drawn to it until setSplit(true).
    split = false;
    displacement = DEFAULT_DISPLACEMENT;
    minDisplacement = DEFAULT_MIN_DISPLACEMENT;
    lighteningWidth = DEFAULT_WIDTH;
    seed = static_cast<uint32_t>(GameUtils::effects().next());
    setColor(reef::Color3B::WHITE);
    setOpacity(255);
    return true;
}

std::vector<LightningPiece> Lighting::buildPieces() const {
    std::vector<LightningPiece> pieces;
    const reef::Vec2 mid =
        drawLightning(strikePoint3, strikePoint, displacement, minDisplacement, seed, pieces);
    if (split) {
        // The branch leaves from the displaced midpoint at half strength, so with the defaults it
        // adds 16 pieces to the main bolt's 32.
        drawLightning(mid, strikePoint2, displacement / 2, minDisplacement, seed, pieces);
    }
    return pieces;
}

void Lighting::draw(reef::Renderer& renderer, const reef::Mat3& transform, float displayOpacity,
                    reef::Color3B displayColor) {
    const reef::Color4B color = reef::Renderer::vertexColor(displayColor, displayOpacity);
    std::vector<reef::Vertex> vertices;
    for (const LightningPiece& piece : buildPieces()) {
        appendLine(piece, lighteningWidth, color, vertices);
    }
    if (!vertices.empty()) {
        renderer.drawTriangles(0, reef::BlendMode::NORMAL, transform, vertices.data(),
                               vertices.size());
    }
    // A new shape every frame makes the bolt flicker.
    seed = static_cast<uint32_t>(GameUtils::effects().next());
}

void Lighting::strike() {
    setVisible(false);
    // An earlier fade leaves the opacity low, so it is restored before the next one starts.
    setOpacity(255);
    runAction(
        reef::Sequence::create(reef::Show::create(), reef::FadeOut::create(FADE_TIME), nullptr));
}

void Lighting::strikeRandom() {
    seed = static_cast<uint32_t>(GameUtils::effects().next());
    strike();
}

void Lighting::strikeWithSeed(uint32_t s) {
    // The given seed shapes only the next draw, since draw then replaces it.
    seed = s;
    strike();
}

}  // namespace glowkit
