#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace reef {

// Changes the target's opacity from its value at the start to a fixed value. Goes through
// Node::setOpacity, so nodes with their own opacity handling (a lightning bolt) fade too.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

    // The opacity at progress t between two values, rounded to the nearest step.
    static uint8_t opacityAt(uint8_t from, uint8_t to, float t);

private:
    uint8_t endOpacity = 255;
    uint8_t startOpacity = 255;
};

}  // namespace reef
