#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// Multiplies the target's scale by fixed factors; its reverse divides by them again.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    float factorX = 1.0f;
    float factorY = 1.0f;
    float startX = 1.0f;
    float startY = 1.0f;
};

}  // namespace reef
