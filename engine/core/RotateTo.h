#pragma once

#include "engine/core/Tween.h"

namespace reef {

// Turns the target to a fixed angle (degrees, clockwise) the short way round.
class RotateTo : public Tween<float> {
public:
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;

protected:
    float startValue(const Node& node) const override;
    float endValue(float start) const override;
    void apply(Node& node, float degrees) const override;

    float angle = 0.0f;
};

}  // namespace reef
