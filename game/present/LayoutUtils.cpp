/*
 * Computes a node's position from the reference's position and the half sizes of one or both
 * nodes. The "on" methods put the node's centre on the edge itself, the "in" methods pull it back
 * by its own half size, and the "out" methods push it beyond by that much. Sizes and positions are
 * read at the call and nothing is remembered, so size both nodes and place the reference first,
 * and call again after either changes.
 */
#include "game/present/LayoutUtils.h"

#include "game/board/Layout.h"
#include "game/present/NodeExtent.h"
#include "game/util/ToFloat.h"

// The position is written in the parent's coordinates, so it is the screen's centre only when the
// parent's origin lies at the screen's bottom left corner.
void LayoutUtils::toCentre(reef::Node* node, int dx, int dy) {
    node->setPosition(toFloat(Layout::HALF_WIDTH) + toFloat(dx),
                      toFloat(Layout::HALF_HEIGHT) + toFloat(dy));
}

// The node's own size plays no part, so half of it sticks out over the edge. dx and dy are plain
// signed offsets: positive dy moves up in the bottom methods too.
void LayoutUtils::onCentreTop(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + toFloat(dx),
                      ref->getPositionY() + halfHeight(ref) + toFloat(dy));
}

void LayoutUtils::onCentreBottom(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + toFloat(dx),
                      ref->getPositionY() - halfHeight(ref) + toFloat(dy));
}

void LayoutUtils::onRightBottom(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) + toFloat(dx),
                      ref->getPositionY() - halfHeight(ref) + toFloat(dy));
}

void LayoutUtils::onLeftBottom(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + toFloat(dx),
                      ref->getPositionY() - halfHeight(ref) + toFloat(dy));
}

void LayoutUtils::inCentre(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + toFloat(dx), ref->getPositionY() + toFloat(dy));
}

// With the reference at y 100 and 40 high, a node 10 high and a gap of 3, y is 100 + 20 - 5 - 3 =
// 112. The node's top edge is then at 117, 3 below the reference's top at 120.
void LayoutUtils::inCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + toFloat(along),
                      ref->getPositionY() + halfHeight(ref) - halfHeight(node) - toFloat(gap));
}

void LayoutUtils::inCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + toFloat(along),
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + toFloat(gap));
}

void LayoutUtils::inCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + halfWidth(node) + toFloat(gap),
                      ref->getPositionY() + toFloat(along));
}

// The gap is subtracted here and added in inCentreLeft, so a positive gap moves the node inwards
// from either side.
void LayoutUtils::inCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) - halfWidth(node) - toFloat(gap),
                      ref->getPositionY() + toFloat(along));
}

void LayoutUtils::inLeftBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + halfWidth(node) + toFloat(gapX),
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + toFloat(gapY));
}

void LayoutUtils::inRightBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) - halfWidth(node) - toFloat(gapX),
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + toFloat(gapY));
}

// With the numbers used for inCentreTop, y is 100 + 20 + 5 + 3 = 128, which leaves the node's
// bottom edge at 123, 3 above the reference. A negative gap makes the two overlap.
void LayoutUtils::outCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + toFloat(along),
                      ref->getPositionY() + halfHeight(ref) + halfHeight(node) + toFloat(gap));
}

void LayoutUtils::outCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + toFloat(along),
                      ref->getPositionY() - halfHeight(ref) - halfHeight(node) - toFloat(gap));
}

void LayoutUtils::outCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) - halfWidth(node) - toFloat(gap),
                      ref->getPositionY() + toFloat(along));
}

void LayoutUtils::outCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) + halfWidth(node) + toFloat(gap),
                      ref->getPositionY() + toFloat(along));
}
