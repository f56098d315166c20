#pragma once

#include <cstdint>

#include "engine/core/ActionInterval.h"

namespace reef {

// Fades the target up to full opacity from its opacity at the start.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A FadeOut of the same length.
    ActionInterval* reverse() const override;
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    uint8_t startOpacity = 255;
};

}  // namespace reef
