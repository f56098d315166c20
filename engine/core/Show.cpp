/*
 * Sets the target visible in update; reversing gives a Hide, whatever the visibility was before.
 */
#include "engine/core/Show.h"

#include "engine/core/Hide.h"
#include "engine/core/Node.h"

namespace reef {

Show* Show::create() {
    auto* action = new Show();
    return autoreleased(action);
}

Show* Show::clone() const {
    return create();
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    target->setVisible(true);
}

}  // namespace reef
