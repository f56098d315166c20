#pragma once

#include <cstdint>

#include "engine/core/Tween.h"

namespace reef {

// Changes the target's opacity from its value at the start to a fixed value. Goes through
// Node::setOpacity, so nodes with their own opacity handling (a lightning bolt) fade too.
class FadeTo : public Tween<float> {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;

protected:
    float startValue(const Node& node) const override;
    float endValue(float start) const override;
    void apply(Node& node, float value) const override;
    // Sets duration and end for the fades built on this one.
    void initFade(float duration, uint8_t opacity);

private:
    uint8_t endOpacity = 255;
};

}  // namespace reef
