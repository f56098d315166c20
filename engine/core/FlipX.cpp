/*
 * Sets a sprite's horizontal mirror flag to a fixed value. The reverse sets the opposite value,
 * whatever the sprite had before.
 */
#include "engine/core/FlipX.h"

#include "engine/core/Sprite.h"

namespace reef {

FlipX* FlipX::create(bool flipped) {
    auto* action = new FlipX();
    action->flipped = flipped;
    return autoreleased(action);
}

FlipX* FlipX::clone() const {
    return create(flipped);
}

FlipX* FlipX::reverse() const {
    return create(!flipped);
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        sprite->setFlippedX(flipped);
    }
}

}  // namespace reef
