#pragma once

#include "engine/core/Types.h"
#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"

namespace reef {
class Node;
}

class Bubble;

// The sway of bubbles hit by a shock wave, and other small bubble effects.
class BubbleUtils {
public:
    // Seconds of one way of a sway; the bubble returns in the same time.
    static constexpr float STRIKE_TIME = 0.2f;

    static void strikeBubbles(const NeighborMap& map);
    static void strikeSecondBubbles(const NeighborMap& map);
    static void strikeBubble(Bubble* bubble, Directions direction);
    static void strikeSecondBubble(Bubble* bubble, Directions direction);
    static void strikeBubbleHandle(Bubble* bubble, Directions direction, int distance);
    // The nudge vector of a direction for a distance d.
    static reef::Vec2 strikeVector(Directions direction, int distance);
    // The logo shake of the main menu: it does nothing.
    static void shake(reef::Node* node, int minimum, int maximum);
};
