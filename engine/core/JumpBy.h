#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace reef {

// Moves the target by an offset along `jumps` parabolic hops, each `height` high.
// Stacks with other moves like MoveBy.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

    // The height above the straight path at progress t for the given hop count.
    static float hopHeight(float t, float height, int jumps);

private:
    Vec2 delta{0.0f, 0.0f};
    float height = 0.0f;
    int jumps = 1;
    Vec2 startPosition{0.0f, 0.0f};
    Vec2 previousPosition{0.0f, 0.0f};
};

}  // namespace reef
