#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Types.h"
#include "game/board/GameEnums.h"
#include "game/play/BubbleLayer.h"
#include "game/play/ShooterCallbacks.h"

class Bubble;
class BubbleGrid;

// Plays a mode's board layer on a real board without the shooter screen: it stands in for the
// shooter layer (score, stars, queue checks), fires bubbles with a given aim and steps the
// engine's fixed frames until a shot is resolved. Used by tests and by the bot.
class BoardPlayDriver : public ShooterCallbacks {
public:
    // More fixed steps than any shot needs to fly from the muzzle to the ceiling and resolve.
    static constexpr int RESOLVE_STEP_LIMIT = 600;

    // Makes the mode's board layer on the board and runs it in a new scene of the Director.
    BoardPlayDriver(GameModes mode, BubbleGrid* grid);
    ~BoardPlayDriver() override;
    BoardPlayDriver(const BoardPlayDriver&) = delete;
    BoardPlayDriver& operator=(const BoardPlayDriver&) = delete;

    BubbleLayer* getLayer() const { return layer.get(); }
    reef::Scene* getScene() const { return scene.get(); }
    GameModes getMode() const { return mode; }
    // Where fired bubbles start, on screen (the shooter's gun).
    reef::Vec2 getMuzzle() const { return muzzle; }
    void setMuzzle(reef::Vec2 position) { muzzle = position; }

    // Makes a bubble at the muzzle, aims it (ratio: horizontal part of the unit aim direction)
    // and hands it to the board layer. Null when the bubble's frame is missing.
    Bubble* fire(BubbleTypes type, float ratio, PropsTypes props = PROPS_NONE);
    void fire(Bubble* bubble, float ratio);
    // Where a bubble of `type` fired from the muzzle with `ratio` would land now, without firing.
    ShotPath traceShot(BubbleTypes type, float ratio) const;
    // Runs fixed steps until the board layer has resolved the shot; returns the steps run.
    int stepUntilResolved(int limit = RESOLVE_STEP_LIMIT);
    void stepFrames(int count);
    bool isResolved() const;

    unsigned getScore() const { return score; }
    const std::vector<unsigned>& getScoreHistory() const { return scoreHistory; }
    const std::vector<reef::RefPtr<reef::Sprite>>& getStars() const { return stars; }
    int getQueueChecks() const { return queueChecks; }
    void setPaused(bool value) { paused = value; }

    void addScore(unsigned points) override;
    void addStar(reef::Sprite* star) override;
    void checkCurAndNextBubble() override { ++queueChecks; }
    bool isPaused() const override { return paused; }

private:
    static reef::Vec2 defaultMuzzle();

    GameModes mode;
    reef::RefPtr<reef::Scene> scene;
    reef::RefPtr<BubbleLayer> layer;
    reef::Vec2 muzzle;
    unsigned score = 0;
    std::vector<unsigned> scoreHistory;
    std::vector<reef::RefPtr<reef::Sprite>> stars;
    int queueChecks = 0;
    bool paused = false;
};
