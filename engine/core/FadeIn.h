#pragma once

#include "engine/core/FadeTo.h"

namespace reef {

// Fades the target up to full opacity from its opacity at the start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    // A FadeOut of the same length.
    ActionInterval* reverse() const override;
};

}  // namespace reef
