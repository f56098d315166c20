#pragma once

#include <vector>

#include "engine/core/Node.h"

namespace reef {

/// Nodes in the order they are drawn (children with z < 0, the node, the other children): what
/// is drawn later lies in front.
inline void collectDrawOrder(Node* node, std::vector<Node*>& out) {
    std::vector<Node*> children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], out);
    }
    out.push_back(node);
    for (; i < children.size(); ++i) {
        collectDrawOrder(children[i], out);
    }
}

}  // namespace reef
