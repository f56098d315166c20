#pragma once

#include "engine/core/Node.h"

// Half of a node's unscaled size: nodes are placed by their centre, so edges lie this far out.
inline float halfWidth(const reef::Node* node) {
    return node->getContentSize().width / 2.0f;
}

inline float halfHeight(const reef::Node* node) {
    return node->getContentSize().height / 2.0f;
}
