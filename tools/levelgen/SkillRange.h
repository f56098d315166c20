#pragma once

// One element of a level's "props": how often, in a draw over 1000, a new shooter bubble
// comes with a skill.
struct SkillRange {
    // BubbleSkills of the game.
    static constexpr int THUNDER = 1;
    static constexpr int PUSH_UP = 2;
    static constexpr int DOUBLE_SCORE = 3;
    static constexpr int PULL_DOWN = 4;
    static constexpr int BOMB = 5;
    static constexpr int LASER = 6;
    static constexpr int COLOR = 7;

    int skill = 0;
    int percent = 0;  // per thousand draws
};
