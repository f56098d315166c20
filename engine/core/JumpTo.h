#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace reef {

// Hops the target to a fixed position along `jumps` parabolic hops, each `height` high.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    Vec2 endPosition{0.0f, 0.0f};
    float height = 0.0f;
    int jumps = 1;
    Vec2 startPosition{0.0f, 0.0f};
};

}  // namespace reef
