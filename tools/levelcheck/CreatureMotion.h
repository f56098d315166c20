#pragma once

#include "engine/core/Types.h"

namespace reef {
class Sprite;
}

// A creature as the bot sees it: its sprite and how fast it was walking just now (design
// pixels per second), so that a tried shot meets it where it will be, not where it is.
struct CreatureMotion {
    reef::Sprite* sprite = nullptr;
    reef::Vec2 velocity;
    // A hit costs the player (an egg steps the puzzle and arcade boards down).
    bool trap = false;
};
