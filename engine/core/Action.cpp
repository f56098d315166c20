/*
 * Defaults shared by all actions: done at once, no reverse, and a stop that forgets the target but
 * keeps originalTarget.
 */
#include "engine/core/Action.h"

#include "engine/core/Log.h"

namespace reef {

Action* Action::reverse() const {
    logWarning("Action: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* node) {
    target = node;
    originalTarget = node;
}

void Action::stop() {
    target = nullptr;
}

void Action::update(float) {}

bool Action::isDone() const {
    return true;
}

}  // namespace reef
