#pragma once

#include "engine/core/RotateTo.h"

namespace reef {

// Turns the target by a fixed angle (degrees, clockwise). A turn by 0 is a plain wait.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float startValue(const Node& node) const override;
    float endValue(float start) const override;
};

}  // namespace reef
