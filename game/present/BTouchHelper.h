#pragma once

#include "engine/core/Types.h"

namespace reef {
class Node;
}

// The hit test the selection screens use to find the picture under a finished touch.
class BTouchHelper {
public:
    // True when the point, given in the coordinates of the node's position, lies on the node's
    // unscaled content box around its centre, edges included.
    static bool isTouch(const reef::Node* node, const reef::Vec2& point);
};
