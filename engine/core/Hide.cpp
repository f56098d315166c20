/*
 * Hides its target in one update, which needs a target set beforehand. The reverse shows it
 * regardless of its earlier state.
 */
#include "engine/core/Hide.h"

#include "engine/core/Node.h"
#include "engine/core/Show.h"

namespace reef {

Hide* Hide::create() {
    auto* action = new Hide();
    return autoreleased(action);
}

Hide* Hide::clone() const {
    return create();
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    target->setVisible(false);
}

}  // namespace reef
