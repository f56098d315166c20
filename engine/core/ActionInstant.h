#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {

// An action of no length: it acts once, on its first step or when a sequence reaches it.
class ActionInstant : public ActionInterval {
public:
    ActionInstant* clone() const override = 0;
    // Acts; called with t = 1.
    void update(float t) override = 0;

protected:
    ActionInstant() = default;
};

}  // namespace reef

// Callers may name the family header for every instant action; each lives in its own file.
#include "engine/core/ActionInstantFamily.h"
