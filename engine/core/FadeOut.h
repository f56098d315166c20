#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace reef {

// Fades the target down to transparent from its opacity at the start.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A FadeIn of the same length.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    uint8_t startOpacity = 255;
};

}  // namespace reef
