/*
 * Turns node drawing requests into world-space vertices for the draw list. Quads pass through
 * drawQuadUV, which transforms the four corners, and triangle lists through drawTriangles; both
 * apply the transform here, so the draw list receives finished positions.
 */
#include "engine/core/Renderer.h"

#include <cmath>

#include "engine/core/Node.h"

namespace reef {

void Renderer::visit(Node* root) {
    if (root) {
        // Identity, full opacity and white are neutral, so the root's own values pass through
        // unchanged.
        root->visit(*this, Mat3::identity(), 1.0f, Color3B::WHITE);
    }
}

void Renderer::drawQuad(TextureHandle texture, BlendMode blend, const Mat3& transform,
                        const Rect& localRect, const Rect& uvRect, Color4B color) {
    // Texture v runs downwards, so the bottom corners take the rectangle's largest v: for a full
    // 0..1 rectangle, bottom left gets (0, 1).
    drawQuadUV(texture, blend, transform, localRect, Vec2(uvRect.getMinX(), uvRect.getMaxY()),
               Vec2(uvRect.getMaxX(), uvRect.getMaxY()), Vec2(uvRect.getMaxX(), uvRect.getMinY()),
               Vec2(uvRect.getMinX(), uvRect.getMinY()), color);
}

void Renderer::drawQuadUV(TextureHandle texture, BlendMode blend, const Mat3& transform,
                          const Rect& localRect, Vec2 uvBottomLeft, Vec2 uvBottomRight,
                          Vec2 uvTopRight, Vec2 uvTopLeft, Color4B color) {
    Vec2 bl = transform.transformPoint(Vec2(localRect.getMinX(), localRect.getMinY()));
    Vec2 br = transform.transformPoint(Vec2(localRect.getMaxX(), localRect.getMinY()));
    Vec2 tr = transform.transformPoint(Vec2(localRect.getMaxX(), localRect.getMaxY()));
    Vec2 tl = transform.transformPoint(Vec2(localRect.getMinX(), localRect.getMaxY()));
    drawList.addQuad(texture, blend, Vertex{bl, color, uvBottomLeft},
                     Vertex{br, color, uvBottomRight}, Vertex{tr, color, uvTopRight},
                     Vertex{tl, color, uvTopLeft});
}

void Renderer::drawSolidRect(BlendMode blend, const Mat3& transform, const Rect& localRect,
                             Color4B color) {
    drawQuad(0, blend, transform, localRect, Rect(0, 0, 1, 1), color);
}

void Renderer::drawTriangles(TextureHandle texture, BlendMode blend, const Mat3& transform,
                             const Vertex* vertices, size_t count) {
    // The caller's vertices are const and stay in local coordinates, so a copy is transformed.
    std::vector<Vertex> placed(vertices, vertices + count);
    for (auto& v : placed) {
        v.pos = transform.transformPoint(v.pos);
    }
    drawList.addTriangles(texture, blend, placed);
}

Color4B Renderer::vertexColor(Color3B displayColor, float displayOpacity) {
    // Clamping comes first so that the cast to 8 bits cannot wrap; an opacity of 0.5 gives 127.5,
    // rounded to 128.
    float clamped = displayOpacity < 0.0f ? 0.0f : (displayOpacity > 1.0f ? 1.0f : displayOpacity);
    return Color4B(displayColor, static_cast<uint8_t>(std::lround(clamped * 255.0f)));
}

// Moves only the translation to the nearest multiple of grid, leaving rotation and scale alone.
// With a grid of 0.5, 10.3 becomes 10.5; a grid of 0 or less turns snapping off.
Mat3 Renderer::snapped(const Mat3& world) const {
    if (grid <= 0.0f) {
        return world;
    }
    Mat3 placed = world;
    placed.tx = std::round(world.tx / grid) * grid;
    placed.ty = std::round(world.ty / grid) * grid;
    return placed;
}

}  // namespace reef
