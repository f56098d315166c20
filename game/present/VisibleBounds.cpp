/*
 * Walks a node tree depth first and grows one rectangle around the sprites, labels and colour
 * layers it meets. The two entry points differ in the matrix they start the walk with, which
 * decides the space of the answer. The box starts empty and goes down the recursion by reference,
 * where join widens it piece by piece.
 */
#include "game/present/VisibleBounds.h"

#include <algorithm>

#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

reef::Rect VisibleBounds::inWorld(const reef::Node* node) {
    reef::Rect box;
    if (node != nullptr) {
        const reef::Node* parent = node->getParent();
        // collect multiplies in the node's own transform, so the walk starts from the parent's
        // matrix.
        collect(node, parent ? parent->getNodeToWorldTransform() : reef::Mat3::identity(), box);
    }
    return box;
}

reef::Rect VisibleBounds::inNode(const reef::Node* node) {
    reef::Rect box;
    if (node != nullptr) {
        // The inverse cancels the node's own transform, which collect applies first, so the
        // children are measured in the node's untransformed space.
        collect(node, node->getNodeToParentTransform().inverse(), box);
    }
    return box;
}

reef::Rect VisibleBounds::join(const reef::Rect& a, const reef::Rect& b) {
    // Without this, an empty box at the origin would stretch the result to (0, 0).
    if (isEmpty(a)) {
        return b;
    }
    if (isEmpty(b)) {
        return a;
    }
    const float minX = std::min(a.getMinX(), b.getMinX());
    const float minY = std::min(a.getMinY(), b.getMinY());
    const float maxX = std::max(a.getMaxX(), b.getMaxX());
    const float maxY = std::max(a.getMaxY(), b.getMaxY());
    return reef::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool VisibleBounds::draws(const reef::Node* node) {
    return dynamic_cast<const reef::Sprite*>(node) != nullptr ||
           dynamic_cast<const reef::Label*>(node) != nullptr ||
           dynamic_cast<const reef::LayerColor*>(node) != nullptr;
}

void VisibleBounds::collect(const reef::Node* node, const reef::Mat3& parentToSpace,
                            reef::Rect& box) {
    if (!node->isVisible()) {
        return;
    }
    const reef::Mat3 toSpace = parentToSpace * node->getNodeToParentTransform();
    const reef::Size size = node->getContentSize();
    if (draws(node) && size.width > 0.0f && size.height > 0.0f) {
        // A turned node needs all four corners: 100 by 50 turned a quarter covers 50 by 100.
        const reef::Vec2 a = toSpace.transformPoint(reef::Vec2(0.0f, 0.0f));
        const reef::Vec2 b = toSpace.transformPoint(reef::Vec2(size.width, 0.0f));
        const reef::Vec2 c = toSpace.transformPoint(reef::Vec2(0.0f, size.height));
        const reef::Vec2 d = toSpace.transformPoint(reef::Vec2(size.width, size.height));
        const float minX = std::min({a.x, b.x, c.x, d.x});
        const float minY = std::min({a.y, b.y, c.y, d.y});
        box = join(box, reef::Rect(minX, minY, std::max({a.x, b.x, c.x, d.x}) - minX,
                                   std::max({a.y, b.y, c.y, d.y}) - minY));
    }
    // Reached for a node that draws nothing too, since a plain group may hold sprites.
    for (const reef::Node* child : node->getChildren()) {
        collect(child, toSpace, box);
    }
}
