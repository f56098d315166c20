#pragma once

#include "engine/core/ActionInstant.h"

namespace reef {

// Takes the target out of its parent (by default also stopping its actions and timers).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

private:
    bool cleanup = true;
};

}  // namespace reef
