#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace reef {

// Moves the target by a fixed offset. Moves stack: a position change made by someone else
// while the move runs (another move, a snap to a cell) is kept and the offset added on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    Vec2 delta{0.0f, 0.0f};
    Vec2 startPosition{0.0f, 0.0f};
    Vec2 previousPosition{0.0f, 0.0f};
};

}  // namespace reef
