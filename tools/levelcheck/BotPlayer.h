#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Types.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/CreatureMotion.h"
#include "tools/levelcheck/GameResult.h"
#include "tools/levelcheck/PlayerModel.h"

namespace reef {
class HeadlessBackend;
}
class GameScene;
class GameLayer;

// Plays levels in the real game screens, frame by frame, with touches as a player gives them:
// a drag to aim and a release to fire, a tap on the slot to swap. Every shot is chosen by the
// ShotPlanner on a copy of the board, with the aims, pace and release error of the player
// model.
class BotPlayer {
public:
    // A level still undecided after this many shots counts as lost (no level needs so many).
    static constexpr int LEVEL_SHOT_LIMIT = 400;
    static constexpr int RUN_SHOT_LIMIT = 4000;
    // The longest the bot waits for the screen to take a touch or to move on, in frames.
    static constexpr int WAIT_LIMIT = 60 * 60;

    BotPlayer(reef::HeadlessBackend& backend, const PlayerModel& model);

    // One classical or puzzle level with the seed of the bubble draws.
    GameResult playLevel(GameModes mode, int level, unsigned seed);
    // One arcade run from level 1, from screen to screen until it is lost or complete.
    GameResult playArcadeRun(unsigned seed);

private:
    // Plays the shown screen until it leaves the playing state or the shots run out.
    void playScreen(int limit, GameResult& result);
    void shoot(GameLayer& game);
    // The creatures' sprites and their walk, seen over one frame.
    std::vector<CreatureMotion> watchCreatures(const GameLayer& game);
    void swap(GameLayer& game);
    // The touch point that aims the gun at `ratio`, as far out as the screen allows.
    static reef::Vec2 aimPoint(reef::Vec2 muzzle, float ratio);
    // The aim the finger actually releases at: the chosen one off by the model's error.
    float release(float ratio);
    // Starts a game: its bubble draws and the player's own draws, from the same key.
    void begin(GameModes mode, int level, unsigned seed);
    static bool isReady(const GameLayer& game);
    static GameScene* screen();
    void frames(int count);
    // Runs frames until a game screen is shown and playing; false after WAIT_LIMIT.
    bool waitForScreen(const GameScene* previous);
    static unsigned seedFor(GameModes mode, int level, unsigned seed);

    reef::HeadlessBackend& backend;
    PlayerModel model;
    GameModes mode = MODE_CLASSICAL;
    long frameCount = 0;
    // The player's own draws (its aim error), apart from the game's.
    reef::Random hand;
};
