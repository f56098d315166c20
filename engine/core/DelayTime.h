#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// Waits; used between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace reef
