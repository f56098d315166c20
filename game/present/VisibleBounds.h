#pragma once

#include "engine/core/Mat3.h"
#include "engine/core/Types.h"

namespace reef {
class Node;
}

// The rectangle that a node and its shown descendants cover when drawn: the pictures, words and
// colour plates, not the screen-sized layers and menus that only group them. Hidden nodes and
// everything under them are left out.
class VisibleBounds {
public:
    // In the design area, as the node is placed and scaled right now. Empty (zero size at the
    // origin) when nothing is shown.
    static reef::Rect inWorld(const reef::Node* node);
    // In the node's own space, as if it stood untransformed.
    static reef::Rect inNode(const reef::Node* node);
    static bool isEmpty(const reef::Rect& box) { return box.size.width <= 0.0f; }
    // The smallest rectangle holding both; an empty one adds nothing.
    static reef::Rect join(const reef::Rect& a, const reef::Rect& b);

private:
    static void collect(const reef::Node* node, const reef::Mat3& toSpace, reef::Rect& box);
    static bool draws(const reef::Node* node);
};
