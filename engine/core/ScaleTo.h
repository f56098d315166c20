#pragma once

#include "engine/core/Tween.h"
#include "engine/core/Types.h"

namespace reef {

// Scales the target to fixed horizontal and vertical factors.
class ScaleTo : public Tween<Vec2> {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;

protected:
    Vec2 startValue(const Node& node) const override;
    Vec2 endValue(Vec2 start) const override;
    void apply(Node& node, Vec2 scale) const override;

private:
    Vec2 end{1.0f, 1.0f};
};

}  // namespace reef
