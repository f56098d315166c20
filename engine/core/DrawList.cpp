/*
 * Gathers a frame's triangles into batches kept in draw order. The quad helpers build corners and
 * end in addTriangles, the one place that opens a batch.
 */
#include "engine/core/DrawList.h"

namespace reef {

void DrawList::addTriangles(TextureHandle texture, BlendMode blend, const Vertex* vertices,
                            size_t count) {
    if (count == 0) {
        return;
    }
    // Only the last batch is compared, because joining an earlier one would draw these triangles
    // beneath whatever was added in between. Textures 1, 1, 2, 1 therefore give three batches, not
    // two.
    if (batches.empty() || batches.back().texture != texture || batches.back().blend != blend) {
        batches.push_back(DrawBatch{texture, blend, {}});
    }
    auto& out = batches.back().vertices;
    out.insert(out.end(), vertices, vertices + count);
}

void DrawList::addQuad(TextureHandle texture, BlendMode blend, const Vertex& bottomLeft,
                       const Vertex& bottomRight, const Vertex& topRight, const Vertex& topLeft) {
    // Both triangles share the diagonal from bottomLeft to topRight and keep the counter-clockwise
    // order of the corners.
    const Vertex triangles[6] = {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft};
    addTriangles(texture, blend, triangles, 6);
}

void DrawList::addSolidQuad(BlendMode blend, Vec2 bottomLeft, Vec2 bottomRight, Vec2 topRight,
                            Vec2 topLeft, Color4B color) {
    addQuad(0, blend, Vertex{bottomLeft, color, Vec2(0, 1)}, Vertex{bottomRight, color, Vec2(1, 1)},
            Vertex{topRight, color, Vec2(1, 0)}, Vertex{topLeft, color, Vec2(0, 0)});
}

void DrawList::clear() {
    batches.clear();
    clearColor = Color4B::BLACK;
}

size_t DrawList::vertexCount() const {
    size_t total = 0;
    for (const auto& batch : batches) {
        total += batch.vertices.size();
    }
    return total;
}

}  // namespace reef
