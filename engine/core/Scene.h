#pragma once

#include "engine/core/Node.h"

namespace reef {

/// The root of what the Director shows: anchored at its bottom-left, as big as the design area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace reef
