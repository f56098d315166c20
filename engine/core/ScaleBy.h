#pragma once

#include "engine/core/ScaleTo.h"

namespace reef {

// Multiplies the target's scale by fixed factors; its reverse divides by them again.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    Vec2 endValue(Vec2 start) const override;

private:
    float factorX = 1.0f;
    float factorY = 1.0f;
};

}  // namespace reef
