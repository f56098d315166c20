/*
 * Sets a node's position once, from the reference's centre, the half sizes of both nodes and the
 * gap. Nothing is remembered, so both nodes need their final size and the reference its final
 * place before the call; a later change needs another call. Up is the positive y direction.
 */
#include "game/screens/ScreenPlacement.h"

#include "game/present/NodeExtent.h"

// With the reference at y 100, half heights of 50 and 20 and a gap of 5, the node lands at y 175:
// its lower edge is at 155, 5 above the reference's top edge at 150.
void ScreenPlacement::outCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + along,
                      ref->getPositionY() + halfHeight(ref) + halfHeight(node) + gap);
}

void ScreenPlacement::outCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + along,
                      ref->getPositionY() - halfHeight(ref) - halfHeight(node) - gap);
}

// The node's own half height is subtracted here, so it hangs inside the edge: the same numbers as
// above give y 125 and an upper edge at 145.
void ScreenPlacement::inCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + along,
                      ref->getPositionY() + halfHeight(ref) - halfHeight(node) - gap);
}

void ScreenPlacement::inCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + halfWidth(node) + gap,
                      ref->getPositionY() + along);
}

void ScreenPlacement::inCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) - halfWidth(node) - gap,
                      ref->getPositionY() + along);
}

void ScreenPlacement::inLeftBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + halfWidth(node) + gapX,
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + gapY);
}

void ScreenPlacement::inRightBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) - halfWidth(node) - gapX,
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + gapY);
}

// The point must be in the coordinates of the node's parent, as the node's position is.
bool ScreenPlacement::isTouch(const reef::Node* node, const reef::Vec2& point) {
    const float left = node->getPositionX() - halfWidth(node);
    const float bottom = node->getPositionY() - halfHeight(node);
    return point.x >= left && point.x <= left + 2.0f * halfWidth(node) && point.y >= bottom &&
           point.y <= bottom + 2.0f * halfHeight(node);
}
