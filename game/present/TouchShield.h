#pragma once

namespace reef {
class Node;
}

// Makes a dialog or overlay modal: while the node is shown, every touch that none of its own
// items take stops at it, so nothing underneath answers a tap on the panel, its text or the
// dimmed screen around it.
class TouchShield {
public:
    // The shield lives as long as the node; the node's own children still come first.
    static void cover(reef::Node* node);
    // The node and every parent above it are shown.
    static bool isShown(const reef::Node* node);
};
