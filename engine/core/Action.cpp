#include "engine/core/Action.h"

namespace reef {

Action* Action::reverse() const { return nullptr; }

void Action::startWithTarget(Node* node) {
    target = node;
    originalTarget = node;
}

void Action::stop() { target = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

}  // namespace reef
