#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// Turns the target by a fixed angle (degrees, clockwise). A turn by 0 is a plain wait.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    float angle = 0.0f;
    float startAngle = 0.0f;
};

}  // namespace reef
