#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// Turns the target to a fixed angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    float endAngle = 0.0f;
    float startAngle = 0.0f;
    float turn = 0.0f;
};

}  // namespace reef
