/*
 * Plays one inner action several times inside a single interval by turning overall progress into a
 * run and a position within it. startWithTarget resets the bookkeeping, update starts, finishes
 * and counts runs, and stop ends a run still open. A null inner action gives zero runs and zero
 * length.
 */
#include "engine/core/Repeat.h"

#include <algorithm>

namespace reef {

Repeat* Repeat::create(ActionInterval* action, unsigned times) {
    auto* repeat = new Repeat();
    repeat->inner = RefPtr<ActionInterval>(action);
    repeat->times = action == nullptr ? 0 : times;
    repeat->initWithDuration(action == nullptr ? 0.0f : action->getDuration() * times);
    return autoreleased(repeat);
}

Repeat* Repeat::clone() const {
    return create(inner ? inner->clone() : nullptr, times);
}

Repeat* Repeat::reverse() const {
    ActionInterval* back = inner ? inner->reverse() : nullptr;
    return back == nullptr ? nullptr : create(back, times);
}

void Repeat::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    completed = 0;
    innerStarted = false;
}

void Repeat::stop() {
    if (innerStarted) {
        inner->stop();
        innerStarted = false;
    }
    ActionInterval::stop();
}

// With an inner length of 2 and 3 runs, t = 0.5 gives now = 3: the first run finishes, then the
// second starts and gets 0.5.
void Repeat::update(float t) {
    float length = times == 0 ? 0.0f : inner->getDuration();
    float now = t >= 1.0f ? getDuration() : t * getDuration();
    RefPtr<ActionInterval> action = inner;
    while (completed < times) {
        if (!innerStarted) {
            action->startWithTarget(target);
            innerStarted = true;
        }
        float start = length * static_cast<float>(completed);
        if (t < 1.0f && now < start + length - TIME_TOLERANCE) {
            action->update(std::clamp((now - start) / length, 0.0f, 1.0f));
            return;
        }
        action->update(1.0f);
        // A null target means the inner update led to stop, which has already ended this run.
        if (target == nullptr) {
            return;
        }
        action->stop();
        innerStarted = false;
        ++completed;
    }
}

}  // namespace reef
