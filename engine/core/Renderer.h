#pragma once

#include "engine/core/DrawList.h"
#include "engine/core/Mat3.h"
#include "engine/core/Types.h"

namespace reef {

class Node;

/// Walks the scene graph and turns what nodes draw into DrawList batches.
class Renderer {
public:
    /// `pixelGrid`: design units per output pixel to which snapped nodes are placed (0: none).
    explicit Renderer(DrawList& out, float pixelGrid = 0.0f) : drawList(out), grid(pixelGrid) {}

    /// Draws `root` and everything under it.
    void visit(Node* root);
    /// A textured quad covering `localRect` of a node, `uvRect` of the texture (0..1, v down).
    void drawQuad(TextureHandle texture, BlendMode blend, const Mat3& transform,
                  const Rect& localRect, const Rect& uvRect, Color4B color);
    /// Texture-space corners may be given flipped by swapping uv edges.
    void drawQuadUV(TextureHandle texture, BlendMode blend, const Mat3& transform,
                    const Rect& localRect, Vec2 uvBottomLeft, Vec2 uvBottomRight, Vec2 uvTopRight,
                    Vec2 uvTopLeft, Color4B color);
    void drawSolidRect(BlendMode blend, const Mat3& transform, const Rect& localRect,
                       Color4B color);
    /// Triangles in local space, transformed here.
    void drawTriangles(TextureHandle texture, BlendMode blend, const Mat3& transform,
                       const Vertex* vertices, size_t count);
    DrawList& getDrawList() { return drawList; }
    /// `world` moved to the nearest whole output pixel.
    Mat3 snapped(const Mat3& world) const;

    /// Cascaded colour and opacity (0..1) to vertex colour.
    static Color4B vertexColor(Color3B displayColor, float displayOpacity);

private:
    DrawList& drawList;
    float grid;
};

}  // namespace reef
