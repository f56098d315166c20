#pragma once

#include "engine/core/ActionInstant.h"

namespace reef {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    // A Hide.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace reef
