#pragma once

#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/FlightSimulator.h"
#include "tools/levelcheck/ShotOutcome.h"

class BubbleGrid;

// Works out a tried shot on a board copy with the game's own cluster and fall searches: the
// bubble is put in its landing cell, the exploding and the falling bubbles are counted, and
// the copy is put back as it was.
class LandingJudge {
public:
    // specials: whether the mode plays the laser, bomb and colour bubbles as such; ink:
    // whether ink bubbles burst when a shot lands beside them.
    LandingJudge(BubbleGrid* board, bool specials, bool ink);

    ShotOutcome judge(BubbleTypes type, const Flight& flight) const;

private:
    // The bubbles the landed shot explodes (none when its cluster is too small).
    BubbleSet explodes(Bubble* shot) const;
    BubbleSet colourBubbleCluster(Bubble* shot) const;
    // Counts the falls once the exploding bubbles are gone; the board is restored after.
    void countFalls(const BubbleSet& exploding, ShotOutcome& outcome) const;
    int sameNeighbours(const Bubble& shot) const;
    BubbleSet inkNeighbours(const Bubble& shot) const;

    BubbleGrid* board;
    bool specials;
    bool ink;
};
