/*
 * Plays the sway of the bubbles around a hit: each one is nudged away along its direction and
 * brought back. The map versions call the single-bubble versions for each entry, and these differ
 * only in the Layout distance they hand to strikeBubbleHandle. That distance is read at the moment
 * of the call, so Layout must have been initialised, or the sway has no length.
 */
#include "game/board/BubbleUtils.h"

#include "engine/core/MoveBy.h"
#include "engine/core/Sequence.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"

void BubbleUtils::strikeBubbles(const NeighborMap& map) {
    for (const auto& [direction, bubble] : map) {
        strikeBubble(bubble.get(), direction);
    }
}

void BubbleUtils::strikeSecondBubbles(const NeighborMap& map) {
    for (const auto& [direction, bubble] : map) {
        strikeSecondBubble(bubble.get(), direction);
    }
}

void BubbleUtils::strikeBubble(Bubble* bubble, Directions direction) {
    strikeBubbleHandle(bubble, direction, Layout::MOVE_DELTA);
}

void BubbleUtils::strikeSecondBubble(Bubble* bubble, Directions direction) {
    strikeBubbleHandle(bubble, direction, Layout::SECOND_LEVEL_MOVE_DELTA);
}

// The distance applies to each axis, so a diagonal nudge is about 1.41 times as long as a sideways
// one: distance 10 gives (-10, 10) for DIR_TOP_LEFT but (-10, 0) for DIR_LEFT.
reef::Vec2 BubbleUtils::strikeVector(Directions direction, int distance) {
    const auto d = static_cast<float>(distance);
    switch (direction) {
        case DIR_TOP_LEFT:
            return reef::Vec2(-d, d);
        case DIR_TOP_RIGHT:
            return reef::Vec2(d, d);
        case DIR_LEFT:
            return reef::Vec2(-d, 0);
        case DIR_RIGHT:
            return reef::Vec2(d, 0);
        case DIR_BOTTOM_LEFT:
            return reef::Vec2(-d, -d);
        case DIR_BOTTOM_RIGHT:
            return reef::Vec2(d, -d);
    }
    // Reached only by a value outside the six directions; the bubble then stays in place.
    return reef::Vec2(0, 0);
}

void BubbleUtils::strikeBubbleHandle(Bubble* bubble, Directions direction, int distance) {
    if (bubble == nullptr) {
        return;
    }
    // The way back is the reverse of the same move, so the offsets cancel out and the whole sway
    // lasts 0.4 seconds. The nullptr ends the argument list of Sequence::create.
    reef::MoveBy* out = reef::MoveBy::create(STRIKE_TIME, strikeVector(direction, distance));
    bubble->runActionAndProps(reef::Sequence::create(out, out->reverse(), nullptr));
}

void BubbleUtils::shake(reef::Node*, int, int) {}
