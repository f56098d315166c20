#pragma once

#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"

namespace reef {

// Untextured shapes kept until clear(): thick coloured segments with alpha (the lightning),
// lines and dots. Shapes are in the node's local space and drawn with its transform, opacity
// and colour.
class DrawNode : public Node {
public:
    // Round ends and dots are drawn as fans of this many triangles per half turn.
    static constexpr int ROUND_SEGMENTS = 8;
    static constexpr float LINE_WIDTH = 1.0f;

    static DrawNode* create();

    // A segment `2 * radius` wide with rounded ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A segment one pixel wide, square ends.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void clear();

    // The triangles so far, in local space.
    const std::vector<Vertex>& getVertices() const { return vertices; }

    // The two triangles of a straight band `width` wide from `from` to `to`; nothing for a
    // band of no length.
    static void appendBand(std::vector<Vertex>& out, const Vec2& from, const Vec2& to, float width,
                           Color4B color);

    void draw(Renderer& renderer, const Mat3& worldTransform, float displayOpacity,
              Color3B displayColor) override;

protected:
    DrawNode() = default;

private:
    void appendFan(const Vec2& centre, float radius, float startRadians, float sweepRadians,
                   Color4B color);

    std::vector<Vertex> vertices;
};

}  // namespace reef
