#pragma once

#include "engine/core/ActionInstant.h"
#include "engine/core/Types.h"

namespace reef {

// Puts the target at a fixed position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

private:
    Vec2 position{0.0f, 0.0f};
};

}  // namespace reef
