#pragma once

#include <cstdint>

// The kinds of bubble. Types 1 to 8 are the colours; two bubbles match when their types are equal.
enum BubbleTypes : int32_t {
    BUBBLE_NONE = 0,
    COLOR_A = 1,
    COLOR_B = 2,
    COLOR_C = 3,
    COLOR_D = 4,
    COLOR_E = 5,
    COLOR_F = 6,
    COLOR_G = 7,
    COLOR_H = 8,
    BUBBLE_INK = 9,
    BUBBLE_BOMB = 10,
    BUBBLE_LASER = 11,
    BUBBLE_COLOR = 12,
};

// A marker carried by a bubble and drawn over it.
enum PropsTypes : int32_t {
    PROPS_NONE = 0,
    PROPS_STAR = 1,
    PROPS_THUNDER = 2,
    PROPS_PUSH_UP = 3,
    PROPS_DOUBLE_SCORE = 4,
    PROPS_PULL_DOWN = 5,
};

// The outcome of a skill draw for a newly generated bubble.
enum BubbleSkills : int32_t {
    SKILL_NONE = 0,
    SKILL_THUNDER = 1,
    SKILL_PUSH_UP = 2,
    SKILL_DOUBLE_SCORE = 3,
    SKILL_PULL_DOWN = 4,
    SKILL_BOMB = 5,
    SKILL_LASER = 6,
    SKILL_COLOR = 7,
};

enum GameModes : int32_t {
    MODE_CLASSICAL = 0,
    MODE_PUZZLE = 1,
    MODE_ARCADE = 2,
};

// Row parity of the board: whether row 0 is a long row of 8 or a short row of 7.
enum GridModes : int32_t {
    GRID_LONG_TOP = 0,
    GRID_SHORT_TOP = 1,
};

// The six neighbours of a cell; the value order is the order of a neighbour map.
enum Directions : int32_t {
    DIR_TOP_LEFT = 0,
    DIR_TOP_RIGHT = 1,
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
    DIR_BOTTOM_LEFT = 4,
    DIR_BOTTOM_RIGHT = 5,
};

enum AnimalTypes : int32_t {
    ANIMAL_NONE = 0,
    ANIMAL_TORTOISE = 1,
    ANIMAL_SLEEP_TORTOISE = 2,
    ANIMAL_TORTOISE_EGG = 3,
    ANIMAL_2004 = 4,
    ANIMAL_2008 = 5,
    ANIMAL_2010 = 6,
    ANIMAL_2020 = 7,
};

// The scene a loading screen leads to.
enum TargetScenes : int32_t {
    TARGET_MENU = 1,
    TARGET_PUZZLE = 2,
    TARGET_ARCADE = 3,
    TARGET_CLASSICAL = 4,
    TARGET_WORLD_SELECT = 5,
};
