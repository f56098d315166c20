#pragma once

#include "engine/core/Node.h"

namespace reef {

/// A full-screen grouping node: anchored at its bottom-left, as big as the design area.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace reef
