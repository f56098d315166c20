#pragma once

// The game's random numbers, drawn from the process-wide standard generator.
class GameUtils {
public:
    // Seeds the standard generator once with the current time in seconds.
    static void init();
    // A uniform integer in [low, high], both ends included; callers pass high >= low.
    static int random(int low, int high);
};
