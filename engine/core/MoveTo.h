#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/Types.h"

namespace reef {

// Moves the target to a fixed position, whatever its position when the move starts.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    Vec2 endPosition{0.0f, 0.0f};
    Vec2 startPosition{0.0f, 0.0f};
};

}  // namespace reef
