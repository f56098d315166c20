/*
 * Removes the target from its parent when update runs, passing on the stored cleanup flag; reverse
 * gives another removal, not an undo.
 */
#include "engine/core/RemoveSelf.h"

#include "engine/core/Node.h"

namespace reef {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup = cleanup;
    return autoreleased(action);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup);
}

RemoveSelf* RemoveSelf::reverse() const {
    return create(cleanup);
}

void RemoveSelf::update(float) {
    target->removeFromParentAndCleanup(cleanup);
}

}  // namespace reef
