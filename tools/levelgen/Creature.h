#pragma once

// One element of a level's "animals": a creature the shots bounce off.
struct Creature {
    // AnimalTypes of the game.
    static constexpr int TORTOISE = 1;
    static constexpr int SLEEP_TORTOISE = 2;
    static constexpr int TORTOISE_EGG = 3;
    static constexpr int WALKER_FIRST = 4;  // the four other walking kinds, 4 to 7
    static constexpr int WALKER_LAST = 7;

    int type = 0;
    int x = 0;      // design pixels, 640 wide
    int y = 0;      // design pixels, 1136 high
    int speed = 0;  // speed class 1 to 4; 0 stands still
};
