#pragma once

#include "game/board/GameEnums.h"
#include "tools/levelcheck/GameResult.h"

class BoardPlayDriver;
class ShooterQueue;

// Plays levels on the real board layers, frame by frame: every shot is chosen by the
// ShotPlanner, fired from the shooter's muzzle and followed until the board has resolved it.
class BotPlayer {
public:
    // A level still undecided after this many shots counts as lost (no level needs so many).
    static constexpr int LEVEL_SHOT_LIMIT = 400;
    static constexpr int RUN_SHOT_LIMIT = 4000;
    // The last arcade level: clearing it ends the run.
    static constexpr int ARCADE_LAST_LEVEL = 20;
    // Frames between a resolved shot and the next one: a player's glance at the board, and time
    // for the board's own level test after a step.
    static constexpr int SETTLE_FRAMES = 15;

    // One classical or puzzle level with the seed of the bubble draws.
    GameResult playLevel(GameModes mode, int level, unsigned seed);
    // One arcade run from level 1, carried from level to level through the saved run.
    GameResult playArcadeRun(unsigned seed);

private:
    // Shoots until the level is decided or `shots` reaches the limit; counts the frames.
    void playBoard(BoardPlayDriver& driver, ShooterQueue& queue, int limit, GameResult& result);
    static bool isDecided(const BoardPlayDriver& driver);
    static unsigned seedFor(GameModes mode, int level, unsigned seed);

    long frames = 0;
};
