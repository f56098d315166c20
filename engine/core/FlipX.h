#pragma once

#include "engine/core/ActionInstant.h"

namespace reef {

// Mirrors a sprite horizontally (or undoes the mirror). Other nodes are left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);

    FlipX* clone() const override;
    FlipX* reverse() const override;
    void update(float t) override;

private:
    bool flipped = false;
};

}  // namespace reef
