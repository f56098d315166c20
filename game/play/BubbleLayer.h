#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/core/Types.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleContainers.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameEnums.h"
#include "game/play/ShotTracer.h"
#include "game/present/LightingLayer.h"
#include "game/present/WordPlacer.h"

namespace reef {
class LayerColor;
class Node;
class ActionInterval;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
}  // namespace reef

class Bubble;
class BubbleGrid;
class LightingLayer;
class ShooterCallbacks;

// The board layer of a game: draws the board's bubbles and plays every shot on it, from the
// flight through the landing to the resolution, the special bubbles, the props and the board's
// own movement. The state and every algorithm the three modes share live here once;
// ClassicalBubbleLayer, PuzzleBubbleLayer and ArcadeBubbleLayer override the differences.
class BubbleLayer : public reef::Layer {
public:
    // Drawing orders inside the board layer.
    static constexpr int Z_BOARD_BUBBLE = 1;
    static constexpr int Z_TRAIL = 4;
    static constexpr int Z_COMPRESSOR = 4;
    static constexpr int Z_FIX_BURST = 4;
    static constexpr int Z_BATCH = 5;
    static constexpr int Z_SCORE = 6;
    static constexpr int Z_COMBO = 7;
    static constexpr int Z_PRAISE = 8;
    static constexpr int Z_EXPLOSION = 10;
    static constexpr int Z_STONE_DOWN = 14;
    static constexpr int Z_PROMPT = 20;
    static constexpr int Z_PROPS_LAYER = 20;
    static constexpr int Z_LIGHTING = 20;

    // A cluster of this many same-coloured bubbles is removed.
    static constexpr size_t CLUSTER_MIN = 3;
    // Timings of the board's animations, seconds.
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float JUDGE_DELAY = 0.2f;
    static constexpr float BLINK_INTERVAL = 1.5f;
    static constexpr float BLINK_COLUMN_DELAY = 0.07f;
    static constexpr float FALL_TIME = 1.0f;
    static constexpr float LASER_KNOCK_TIME = 0.4f;
    static constexpr float LASER_KNOCK_HEIGHT = 40.0f;
    static constexpr float LASER_KNOCK_X = 30.0f;
    static constexpr float WORD_FADE_IN = 0.4f;
    static constexpr float WORD_FADE_OUT = 1.6f;
    static constexpr float WORD_SWELL_TIME = 0.4f;
    static constexpr float WORD_SWELL = 1.5f;
    static constexpr float WORD_RISE_TIME = 2.0f;
    static constexpr float WORD_RISE = 35.0f;
    static constexpr float SHAKE_TIME = 0.05f;
    static constexpr float SHAKE_X = 10.0f;
    static constexpr int SHAKE_REPEATS = 2;
    // Prop particles travel this many pixels per second.
    static constexpr float PROP_PARTICLE_SPEED = 1000.0f;
    // The board steps by this many rows when a classical slide or prop moves it.
    static constexpr int SLIDE_ROWS = 2;

    // --- Called by the shooter layer.
    void initLevelData(BubbleGrid* grid, ShooterCallbacks* gameLayer);
    // Starts the flight of a fired bubble whose velocity is set and whose logical position is
    // still the muzzle position on screen. Ignored once the level is decided.
    void shoot(Bubble* bubble);
    bool isLevelCleared() const { return levelCleared; }
    bool isLevelFailed() const { return levelFailed; }
    bool isShooting() const { return shooting; }
    // Where a bubble of `type` fired from `muzzle` (on screen) with `ratio` would go on the board
    // as it stands now, by this mode's flight rules; the board is left as it is.
    // Without `withOutcome` only the path and the landing cell are worked out.
    ShotPath traceShot(BubbleTypes type, reef::Vec2 muzzle, float ratio,
                       bool withOutcome = true) const;
    // Row moves of the props and of the board steps; the classical board does not move by rows.
    virtual void goUp();
    virtual void goDown();
    // The frost that climbs over the board when the level is lost.
    void frozenAllBubbles();
    // Keeps the counters in the saved arcade run; nothing in the other modes.
    virtual void save();
    void saveStatisticsData() {}

    // --- Run every frame by the scheduler.
    void collision(float dt);

    // --- The board's state, for the shooter layer, tests and the bot.
    BubbleGrid* getGrid() const { return grid.get(); }
    int getShootCount() const { return shootCount; }
    int getCombCount() const { return combCount; }
    float getBoardOffset() const { return boardOffset; }
    bool isPropsBusy() const { return propsBusy; }
    bool isSpecialSoundPlayed() const { return specialSoundPlayed; }
    bool isBlinking() const;
    size_t getFlyingCount() const { return flyingBubbles.size(); }
    reef::SpriteBatchNode* getBubbleBatch() const { return bubbleBatch.get(); }
    LightingLayer* getLightingLayer() const { return lightingLayer.get(); }
    reef::ParticleSystem* getStoneDown() const { return stoneDown.get(); }

    void cleanup() override;

    // --- Action and timer callbacks.
    void bubbleMoveFinished(reef::Node* node);
    void spriteMoveFinished(reef::Node* node);
    void bubbleFllowerMoveFinished(reef::Node* node);
    void thunderFinished(reef::Node* node);
    void pushUpFinished(reef::Node* node);
    void pullDownFinished(reef::Node* node);
    void blink(float dt);
    void blinkCallback(reef::Node* sprite);
    void frozenCallback(reef::Node* sprite);
    void judge(float dt);

protected:
    BubbleLayer() = default;
    // The nodes every mode has; the modes add their own after it.
    bool init() override;
    // The trails of laser and bomb shots, the prop particles and the lightning (classical, arcade).
    void addPropsNodes();

    // --- Differences of the modes (the difference tables).
    // The differences that are plain data, one value per mode; the behaviour that differs
    // stays in the hooks below.
    struct BoardRules {
        // The special bubbles this mode handles (the others land like colour bubbles).
        std::vector<BubbleTypes> specials;
        // A quiet landing sways its neighbours however many shots were fired (puzzle); the
        // other modes sway only before the board's next step down.
        bool alwaysSways;
        // Props are handled after a landing (not in puzzle).
        bool hasPropsStep;
        // A star knocked off the board goes to the shooter layer (not in arcade).
        bool keepsFallingStar;
        // Arcade waits for the push-up particles before resolving the cluster.
        bool resolvesAfterPushUp;
        // Seconds between two rows freezing when the game is lost.
        float frozenStepTime;
    };
    virtual const BoardRules& boardRules() const = 0;
    bool handlesSpecial(BubbleTypes type) const;
    // Whether the flights advance this frame; the classical board also scrolls here.
    virtual bool beforeFlights(float dt);
    // Layer height of the screen's bottom edge as the mode tests it.
    virtual float screenBottom() const { return 0.0f; }
    virtual void onShoot() {}
    // Takes a finished bubble out of the flight list at the end of the frame.
    virtual void placeGird(Bubble* bubble);
    // The end-of-shot bookkeeping (puzzle does it in placeGird instead).
    virtual void judgeMoveDown() = 0;
    virtual bool isLevelWon() const;
    bool swaysOnQuietLanding() const;
    // Puzzle: the ink bubbles among the landing cell's neighbours.
    virtual void handleSpecialBubble(const BubbleList& neighbours);
    virtual int countJumpScore(int i) const = 0;
    virtual int countFallScore(int j) const = 0;
    virtual unsigned countCombScore(int c) const = 0;
    // Colour refresh and queue check after a resolution (not in arcade).
    virtual void refreshAfterResolution();
    // Arcade keeps its board at least three rows deep.
    virtual void afterResolution() {}
    virtual void finishResolution();
    // A star knocked off the board goes to the shooter layer (not in arcade).
    virtual void collectStar(reef::Sprite* star);
    // Puzzle removes the overlays of a removed bubble with it.
    virtual void clearBubbleChildren(Bubble*) {}
    virtual void armDoubleScore();
    virtual void boardPushedUp() {}
    virtual void boardPulledDown() {}
    // Classical: the intro slide once the board is known.
    virtual void onLevelDataReady() {}

    // --- Shared algorithms.
    bool detectFallDown(Bubble* bubble);
    void detectCollision(Bubble* bubble);
    bool handleImmediateSpecialBubble(Bubble* bubble);
    bool handleSpecialBubble(Bubble* bubble);
    bool handleBomb(Bubble* bomb);
    bool handleColorBubble(Bubble* colour);
    bool handleBubbleProps();
    bool thunder(Bubble* prop);
    bool pushUp(Bubble* prop);
    bool doubleScoreProp(Bubble* prop);
    bool pullDown(Bubble* prop);
    void handleCollisionBubbles(bool showRing);
    void removeJumpBubble(Bubble* bubble);
    void removeFallBubble(Bubble* bubble);
    void showScore(const int& score, reef::Vec2 position);
    void showCombScore(const int& score, reef::Vec2 position);
    void showPraiseWord(const int& count, reef::Vec2 position);
    void showWord(reef::Node* node);
    // Shows the score pop-ups, combo label and praise word made since the last call, placed
    // inside the board clear of one another.
    void showPlacedWords();
    void judgeGameStatusWithBubble(Bubble* bubble);
    void judgeLevel();
    void showStepWarning();
    // The level test once, JUDGE_DELAY after a board step.
    void scheduleJudge();
    void stopBlink();
    void blinkAllBubbles();
    // The board layer's shake before a row step; `distance` in pixels.
    reef::ActionInterval* createShake(float distance) const;

    void starBubbleTrack(Bubble* bubble);
    void handleBubbleTrack(Bubble* bubble);
    void stopBubbleTrack(Bubble* bubble);
    reef::ParticleSystem* trackOf(const Bubble* bubble) const;

    // --- State shared by the three modes.
    reef::RefPtr<BubbleGrid> grid;
    BubbleList flyingBubbles;
    BubbleSet finishedBubbles;
    BubbleSet jumpBubbles;
    BubbleSet fallBubbles;
    BubbleList risenBubbles;
    ShooterCallbacks* gameLayer = nullptr;
    reef::RefPtr<reef::SpriteBatchNode> bubbleBatch;
    reef::RefPtr<reef::Sprite> compressor;
    reef::RefPtr<reef::LayerColor> propsEffectLayer;
    reef::RefPtr<reef::ParticleSystem> explodingRing;
    // Where the words of a resolution go on the board.
    WordPlacer boardWords{WORD_SWELL, WORD_RISE};
    reef::RefPtr<reef::ParticleSystem> track;
    reef::RefPtr<reef::ParticleSystem> stoneDown;
    reef::RefPtr<reef::ParticleSystem> pushUpEffect;
    reef::RefPtr<reef::ParticleSystem> pullDownEffect;
    reef::RefPtr<reef::ParticleSystem> laserTrack;
    reef::RefPtr<reef::ParticleSystem> bombTrack;
    reef::RefPtr<LightingLayer> lightingLayer;
    int shootCount = 0;
    int combCount = 0;
    float boardOffset = 0.0f;
    bool levelCleared = false;
    bool levelFailed = false;
    bool shooting = false;
    bool propsBusy = false;
    bool doubleScore = false;
    bool specialSoundPlayed = false;
    bool startedEmpty = false;

private:
    void quietLanding(Bubble* bubble);
    void flashBubble(Bubble* bubble);
    void launchPropParticles(reef::ParticleSystem* effect, Bubble* prop, reef::Vec2 from,
                             reef::Vec2 to, void (BubbleLayer::*finished)(reef::Node*));
    reef::ParticleSystem* addParticles(const std::string& file, int z);
    void addBurst(const std::string& file, int z, reef::Vec2 position);
    // Reads a burst's definition once for the layer; the burst made from it, or null.
    reef::ParticleSystem* readBurst(const std::string& file);

    // A burst goes off for every removed bubble, many in one frame: each file is read once.
    std::map<std::string, reef::ParticleDefinition> burstDefinitions;
};
