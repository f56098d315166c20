/*
 * Restarts an inner action whenever it finishes, carrying unused time across. The inner action
 * keeps its own clock through step, and the target pointer tells whether this action is still
 * running.
 */
#include "engine/core/RepeatForever.h"

#include <algorithm>

namespace reef {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    repeat->inner = RefPtr<ActionInterval>(action);
    return autoreleased(repeat);
}

RepeatForever* RepeatForever::clone() const {
    return create(inner ? inner->clone() : nullptr);
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner ? inner->reverse() : nullptr;
    // An inner action without a reverse makes the whole repeat irreversible, so the caller gets
    // null.
    return back == nullptr ? nullptr : create(back);
}

void RepeatForever::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    if (inner) {
        inner->startWithTarget(node);
    }
}

void RepeatForever::stop() {
    if (inner && target != nullptr) {
        inner->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!inner || target == nullptr) {
        return;
    }
    RefPtr<ActionInterval> action = inner;
    action->step(dt);
    // If an inner action of length 1 reaches 1.2, the next run begins with a step of 0.2. A step
    // spanning several runs loops until the remainder fits.
    while (target != nullptr && action->isDone()) {
        float over = std::max(0.0f, action->getElapsed() - action->getDuration());
        Node* node = target;
        action->stop();
        action->startWithTarget(node);
        // A run of no length happens once per step, not endlessly within one.
        if (action->getDuration() <= ActionInterval::TIME_TOLERANCE) {
            return;
        }
        action->step(over);
    }
}

bool RepeatForever::isDone() const {
    return false;
}

}  // namespace reef
