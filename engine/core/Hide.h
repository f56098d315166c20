#pragma once

#include "engine/core/ActionInstant.h"

namespace reef {

// Makes the target invisible; its actions and timers go on.
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    // A Show.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace reef
