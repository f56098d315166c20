#pragma once

#include "engine/core/Types.h"

namespace reef {
class Node;
}

// The few placements the menu and selection screens make against another node, and their hit
// test. Every node is placed by its centre; the reference and the placed node share a parent.
// Gaps are measured away from the named edge ("in": inwards, "out": outwards).
class ScreenPlacement {
public:
    static void outCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void outCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along);
    static void inLeftBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY);
    static void inRightBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY);

    // True when the point lies on the node's unscaled box around its position, edges included.
    static bool isTouch(const reef::Node* node, const reef::Vec2& point);
};
