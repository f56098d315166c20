#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace reef {

using TextureHandle = uint32_t;  // 0 = none (solid colour)

enum class BlendMode { NORMAL, ADDITIVE };

struct Vertex {
    Vec2 pos;       // design px, y up
    Color4B color;  // multiplies the texture (straight alpha)
    Vec2 uv;        // 0..1, v = 0 at the top of the texture

    bool operator==(const Vertex&) const = default;
};

struct DrawBatch {
    TextureHandle texture = 0;
    BlendMode blend = BlendMode::NORMAL;
    std::vector<Vertex> vertices;  // triangle list

    bool operator==(const DrawBatch&) const = default;
};

/// What the core hands the backend for one frame: batches drawn in order over the clear colour.
struct DrawList {
    Color4B clearColor = Color4B::BLACK;
    std::vector<DrawBatch> batches;

    /// Appends triangles, merging into the last batch when texture and blend match.
    void addTriangles(TextureHandle texture, BlendMode blend, const Vertex* vertices, size_t count);
    void addTriangles(TextureHandle texture, BlendMode blend, const std::vector<Vertex>& vertices) {
        addTriangles(texture, blend, vertices.data(), vertices.size());
    }
    /// Two triangles from four corners given counter-clockwise from the bottom-left.
    void addQuad(TextureHandle texture, BlendMode blend, const Vertex& bottomLeft,
                 const Vertex& bottomRight, const Vertex& topRight, const Vertex& topLeft);
    /// An untextured quad of one colour, corners counter-clockwise from the bottom-left.
    void addSolidQuad(BlendMode blend, Vec2 bottomLeft, Vec2 bottomRight, Vec2 topRight,
                      Vec2 topLeft, Color4B color);
    void clear();
    size_t vertexCount() const;

    bool operator==(const DrawList&) const = default;
};

}  // namespace reef
