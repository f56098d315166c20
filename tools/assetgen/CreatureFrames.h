#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// The creatures that walk the board, all facing right (the game mirrors them to walk left):
// tortoises, the sleeping tortoise, the egg, a fish, a crab, a pufferfish and an octopus,
// and the sad tortoise of the level-failed overlay.
class CreatureFrames {
public:
    static constexpr double WIDTH = 100.0;
    static constexpr double HEIGHT = 76.0;

    static void addTo(SpriteSheet& sheet);
};

}  // namespace assetgen
