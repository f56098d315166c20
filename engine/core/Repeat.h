#pragma once

#include "engine/core/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace reef {

// Runs an action a fixed number of times back to back, restarting it from the target's
// state at the end of each run.
class Repeat : public ActionInterval {
public:
    static Repeat* create(ActionInterval* action, unsigned times);

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* node) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<ActionInterval> inner;
    unsigned times = 0;
    unsigned completed = 0;
    bool innerStarted = false;
};

}  // namespace reef
