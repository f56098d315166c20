/*
 * Tests a point against a node's content box, taken as centred on the node's position whatever its
 * anchor point or scale.
 */
#include "game/present/BTouchHelper.h"

#include "engine/core/Node.h"

bool BTouchHelper::isTouch(const reef::Node* node, const reef::Vec2& point) {
    const reef::Size& size = node->getContentSize();
    const float left = node->getPositionX() - size.width / 2;
    const float bottom = node->getPositionY() - size.height / 2;
    return point.x >= left && point.x <= left + size.width && point.y >= bottom &&
           point.y <= bottom + size.height;
}
