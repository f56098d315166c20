#pragma once

#include "engine/core/Action.h"

namespace reef {

// An action that lasts a fixed number of seconds and receives its progress t from 0 to 1
// through update(). A duration of 0 completes on the first step. The game's own timed
// actions (the counting score label) derive from it.
class ActionInterval : public Action {
public:
    // Finishing within this many seconds of the duration counts as finished, so that
    // N fixed steps of 1/60 s end an action of N/60 s exactly on the N-th step.
    static constexpr float TIME_TOLERANCE = 1e-4f;

    // False for a negative or non-finite duration (the action then keeps duration 0).
    bool initWithDuration(float seconds);

    float getDuration() const { return duration; }
    float getElapsed() const { return static_cast<float>(elapsed); }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;
    void startWithTarget(Node* node) override;
    void step(float dt) override;
    bool isDone() const override;
    // Applies progress t (0 at the start, 1 at the end) to the target.
    virtual void update(float t);

protected:
    // Progress for a given elapsed time, clamped to 0..1 and snapped to 1 near the end.
    float progressAt(double seconds) const;

private:
    float duration = 0.0f;
    // Summed in double: thousands of 1/60 s steps of a long walk must not drift off the end.
    double elapsed = 0.0;
};

}  // namespace reef
