#include "game/present/LayoutUtils.h"

#include "engine/core/Node.h"
#include "game/board/Layout.h"

namespace {

float halfWidth(const reef::Node* node) {
    return node->getContentSize().width / 2;
}

float halfHeight(const reef::Node* node) {
    return node->getContentSize().height / 2;
}

float f(int v) {
    return static_cast<float>(v);
}

}  // namespace

void LayoutUtils::toCentre(reef::Node* node, int dx, int dy) {
    node->setPosition(f(Layout::HALF_WIDTH) + f(dx), f(Layout::HALF_HEIGHT) + f(dy));
}

void LayoutUtils::onCentreTop(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + f(dx), ref->getPositionY() + halfHeight(ref) + f(dy));
}

void LayoutUtils::onCentreBottom(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + f(dx), ref->getPositionY() - halfHeight(ref) + f(dy));
}

void LayoutUtils::onRightBottom(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) + f(dx),
                      ref->getPositionY() - halfHeight(ref) + f(dy));
}

void LayoutUtils::onLeftBottom(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + f(dx),
                      ref->getPositionY() - halfHeight(ref) + f(dy));
}

void LayoutUtils::inCentre(const reef::Node* ref, reef::Node* node, int dx, int dy) {
    node->setPosition(ref->getPositionX() + f(dx), ref->getPositionY() + f(dy));
}

void LayoutUtils::inCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + f(along),
                      ref->getPositionY() + halfHeight(ref) - halfHeight(node) - f(gap));
}

void LayoutUtils::inCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + f(along),
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + f(gap));
}

void LayoutUtils::inCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + halfWidth(node) + f(gap),
                      ref->getPositionY() + f(along));
}

void LayoutUtils::inCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) - halfWidth(node) - f(gap),
                      ref->getPositionY() + f(along));
}

void LayoutUtils::inLeftBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) + halfWidth(node) + f(gapX),
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + f(gapY));
}

void LayoutUtils::inRightBottom(const reef::Node* ref, reef::Node* node, int gapX, int gapY) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) - halfWidth(node) - f(gapX),
                      ref->getPositionY() - halfHeight(ref) + halfHeight(node) + f(gapY));
}

void LayoutUtils::outCentreTop(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + f(along),
                      ref->getPositionY() + halfHeight(ref) + halfHeight(node) + f(gap));
}

void LayoutUtils::outCentreBottom(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + f(along),
                      ref->getPositionY() - halfHeight(ref) - halfHeight(node) - f(gap));
}

void LayoutUtils::outCentreLeft(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() - halfWidth(ref) - halfWidth(node) - f(gap),
                      ref->getPositionY() + f(along));
}

void LayoutUtils::outCentreRight(const reef::Node* ref, reef::Node* node, int gap, int along) {
    node->setPosition(ref->getPositionX() + halfWidth(ref) + halfWidth(node) + f(gap),
                      ref->getPositionY() + f(along));
}
