#pragma once

#include <string>

// How a simulated player aims, chooses and paces its shots. The level bot plays with one of
// two: the expert, a careful machine that finds the best of a fine fan of aims and plans for
// the bubble after, and the casual player, a person paying attention but not a machine. The
// values and why they were chosen: tools/levelcheck/README.md.
struct PlayerModel {
    std::string name;
    // Aims considered, spread evenly in angle across the gun's reach.
    int aimCount = 0;
    // The spread of the release around the chosen aim: the standard deviation of a normal
    // draw of the angle, degrees.
    double aimErrorDegrees = 0;
    // Frames from the end of one shot to the release of the next: looking at the board and
    // aiming. The classical board creeps all the while.
    int aimFrames = 0;
    // The bubble after this shot counts when a shot is weighed (a quiet shot that pairs up
    // with the following bubble is worth more).
    bool plansFollowUp = false;
    // The player foresees where a walking creature will be when the shot gets there; without
    // it, it takes the creatures to stay where they are.
    bool foreseesCreatures = false;
    // The player sees the colours of bubbles under ink (remembers them); without it, it
    // guesses them.
    bool seesUnderInk = false;
    // How much better (in the planner's value) the other bubble's best shot must be before
    // the player swaps; 0 swaps for any gain.
    double swapMargin = 0;

    static PlayerModel expert();
    static PlayerModel casual();
    // "expert" or "casual"; false for another name.
    static bool byName(const std::string& name, PlayerModel& model);
};
