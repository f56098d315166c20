#pragma once

// What one tried shot would do to the board.
struct ShotOutcome {
    // Bubbles exploded by the shot (its own cluster, the bomb's blast, the laser's cut).
    int cleared = 0;
    // Bubbles that lose their hold on row 0 and fall.
    int fallen = 0;
    // Stars collected by exploding, and stars lost by falling.
    int starsWon = 0;
    int starsLost = 0;
    // A shot that explodes nothing: its bubble's same-coloured neighbours.
    int sameNeighbours = 0;
    // The ink bubbles the shot lands beside: they burst (counted with the falls) and blacken
    // the board around them.
    int inkTouched = 0;
    // The row the shot's bubble comes to rest in (0 when it explodes).
    int row = 0;
    // Bubbles left on the board after the shot.
    int left = 0;
};
