#pragma once

#include "engine/core/FadeTo.h"

namespace reef {

// Fades the target down to transparent from its opacity at the start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    // A FadeIn of the same length.
    ActionInterval* reverse() const override;
};

}  // namespace reef
