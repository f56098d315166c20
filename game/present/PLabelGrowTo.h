#pragma once

#include "engine/core/ActionInterval.h"

namespace reef {
class Label;
}

namespace glowkit {

// Counts a number label from the value it shows to a new value; every score display uses it.
class PLabelGrowTo : public reef::ActionInterval {
public:
    static PLabelGrowTo* actionWithDuration(float seconds, const int& to);
    bool initWithDuration(float seconds, const int& to);

    void startWithTarget(reef::Node* target) override;
    void update(float t) override;
    PLabelGrowTo* clone() const override;

private:
    int toValue = 0;
    int fromValue = 0;
    int difference = 0;
    reef::Label* label = nullptr;
};

}  // namespace glowkit
