#pragma once

#include "engine/core/Tween.h"
#include "engine/core/Types.h"

namespace reef {

// Moves the target to a fixed position, whatever its position when the move starts.
class MoveTo : public Tween<Vec2> {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;

protected:
    Vec2 startValue(const Node& node) const override;
    Vec2 endValue(Vec2 start) const override;
    void apply(Node& node, Vec2 position) const override;

private:
    Vec2 endPosition{0.0f, 0.0f};
};

}  // namespace reef
