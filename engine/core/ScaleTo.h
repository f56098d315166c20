#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// Scales the target to fixed horizontal and vertical factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    float endX = 1.0f;
    float endY = 1.0f;
    float startX = 1.0f;
    float startY = 1.0f;
};

}  // namespace reef
