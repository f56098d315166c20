/*
 * Turns segments, lines and dots into coloured triangles in local space, which pile up in one
 * vertex list until clear(). Straight parts come from appendBand and round ones from appendFan.
 * draw() tints a copy of the list and hands it to the renderer in one call.
 */
#include "engine/core/DrawNode.h"

#include <cmath>

#include "engine/core/Renderer.h"

namespace reef {

namespace {
constexpr float PI = 3.14159265358979f;
}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    node->init();
    return autoreleased(node);
}

void DrawNode::appendBand(std::vector<Vertex>& out, const Vec2& from, const Vec2& to, float width,
                          Color4B color) {
    Vec2 along = (to - from).getNormalized();
    // A band of no length has no direction to take a perpendicular from, so nothing is added.
    if (along == Vec2::ZERO || width <= 0.0f) {
        return;
    }
    // The unit direction turned a quarter turn left, scaled to half the width. From (0,0) to
    // (10,0) with width 4, side is (0,2), so the corners lie at y = -2 and y = 2.
    Vec2 side = Vec2(-along.y, along.x) * (width * 0.5f);
    Vertex a{from - side, color, Vec2()};
    Vertex b{to - side, color, Vec2()};
    Vertex c{to + side, color, Vec2()};
    Vertex d{from + side, color, Vec2()};
    out.insert(out.end(), {a, b, c, a, c, d});
}

void DrawNode::appendFan(const Vec2& centre, float radius, float startRadians, float sweepRadians,
                         Color4B color) {
    // A half turn gives 8 pieces and a full turn 16. A sweep of zero gives none, so the divisions
    // by pieces below are not reached.
    int pieces = static_cast<int>(std::ceil(ROUND_SEGMENTS * std::fabs(sweepRadians) / PI));
    for (int i = 0; i < pieces; ++i) {
        float a0 = startRadians + sweepRadians * static_cast<float>(i) / static_cast<float>(pieces);
        float a1 =
            startRadians + sweepRadians * static_cast<float>(i + 1) / static_cast<float>(pieces);
        vertices.push_back({centre, color, Vec2()});
        vertices.push_back({centre + Vec2(std::cos(a0), std::sin(a0)) * radius, color, Vec2()});
        vertices.push_back({centre + Vec2(std::cos(a1), std::sin(a1)) * radius, color, Vec2()});
    }
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0.0f) {
        return;
    }
    Color4B c(color);
    appendBand(vertices, from, to, radius * 2.0f, c);
    Vec2 along = to - from;
    // With both ends equal the band adds nothing, and the two half discs at heading 0 together
    // form a full disc.
    float heading = along == Vec2::ZERO ? 0.0f : along.getAngle();
    // Caps: a half disc behind the start and one beyond the end.
    appendFan(from, radius, heading + PI * 0.5f, PI, c);
    // Each cap meets the band along its straight edge without overlapping it, so a translucent
    // segment is not blended twice there.
    appendFan(to, radius, heading - PI * 0.5f, PI, c);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    appendBand(vertices, from, to, LINE_WIDTH, Color4B(color));
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    if (radius > 0.0f) {
        appendFan(centre, radius, 0.0f, 2.0f * PI, Color4B(color));
    }
}

void DrawNode::clear() {
    vertices.clear();
}

void DrawNode::draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
                    Color3B displayColor) {
    if (vertices.empty()) {
        return;
    }
    // The tint goes on a copy: changing the stored colours would darken and fade them further with
    // every draw.
    std::vector<Vertex> tinted = vertices;
    for (Vertex& v : tinted) {
        // Integer scaling where 255 leaves a channel unchanged and fractions are cut off: 200
        // tinted by 128 gives 100. Alpha is rounded instead, so 255 at opacity 0.5 gives 128.
        v.color.r = static_cast<uint8_t>(v.color.r * displayColor.r / 255);
        v.color.g = static_cast<uint8_t>(v.color.g * displayColor.g / 255);
        v.color.b = static_cast<uint8_t>(v.color.b * displayColor.b / 255);
        v.color.a = static_cast<uint8_t>(std::lround(v.color.a * displayOpacity));
    }
    renderer.drawTriangles(0, BlendMode::NORMAL, worldTransform, tinted.data(), tinted.size());
}

}  // namespace reef
