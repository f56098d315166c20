/*
 * Sets the target's position to the stored one each time update runs, ignoring the time it is
 * given.
 */
#include "engine/core/Place.h"

#include "engine/core/Node.h"

namespace reef {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position = position;
    return autoreleased(action);
}

Place* Place::clone() const {
    return create(position);
}

void Place::update(float) {
    target->setPosition(position);
}

}  // namespace reef
