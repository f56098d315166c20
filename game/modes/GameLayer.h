#pragma once

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "engine/core/Types.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/play/AimGuide.h"
#include "game/play/BubbleLayer.h"
#include "game/play/ShooterCallbacks.h"

// The player's side of a game: the frame of the play field, the shooter with its gun and the
// slot below it, the dead line, the score, the collected stars and the two-bubble queue. It
// owns the mode's board layer. ClassicalGameLayer, PuzzleGameLayer and ArcadeGameLayer
// override only what their mode does differently.
class GameLayer : public reef::Layer, public ShooterCallbacks {
public:
    // Drawing orders inside the shooter layer.
    static constexpr int Z_DEAD_LINE = 0;
    static constexpr int Z_ANIMAL = 4;
    static constexpr int Z_BUBBLE_LAYER = 5;
    static constexpr int Z_STAR_BURST = 9;
    static constexpr int Z_FRAME = 10;
    static constexpr int Z_SHOOTER = 11;
    static constexpr int Z_SLOT = 12;
    // Tags of the heads-up star slots: STAR_SLOT_TAG + 1 to STAR_SLOT_TAG + MAX_STARS.
    static constexpr int STAR_SLOT_TAG = 1000;
    static constexpr int MAX_STARS = 3;
    static constexpr float NEXT_SCALE = 0.6875f;
    static constexpr float HOP_TIME = 0.07f;
    static constexpr float HOP_HEIGHT = 20.0f;
    static constexpr float SCORE_COUNT_TIME = 0.5f;
    static constexpr float DEGREES_PER_RADIAN = 57.29578f;
    // How far the keyboard and the pad turn the gun from straight up, either way: about as far
    // as a finger can aim just above the dead line by a wall.
    static constexpr float MAX_AIM_DEGREES = 80.0f;
    static constexpr float STAR_SPIN_TIME = 0.05f;
    static constexpr float STAR_FLIGHT_TIME = 1.0f;
    static constexpr float STAR_SETTLE_TIME = 0.1f;
    static constexpr float STAR_TURN_TIME = 1.0f;
    static constexpr float FULL_TURN = 360.0f;
    static constexpr size_t LEVEL_TEXT_SIZE = 100;

    bool initWithBubbleGrid(BubbleGrid* grid);

protected:
    // The mode layers' create(): the fresh layer of the mode, autoreleased and on the board, or
    // null when it cannot start.
    template <class ModeLayer>
    static ModeLayer* createOnBoard(ModeLayer* layer, BubbleGrid* grid) {
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        layer->initWithBubbleGrid(grid);
        return layer;
    }

public:
    // Aims the gun at a touch point above the dead line and between the walls.
    void rotateShooter(float x, float y);
    // Fires the current bubble towards a touch point above the dead line.
    void shoot(float x, float y);
    // Turns the gun to an aim (the horizontal part of the unit aim direction, -1 to 1); the aim
    // guide follows it.
    void setAim(float ratio);
    float getAim() const { return aim; }
    // Shows or hides the aim guide from the next frame on.
    void setAimGuideOn(bool on) { aimGuideOn = on; }
    // Run every frame: the aim guide traces the current bubble's shot as the board stands now.
    void followAim(float dt);
    // The keyboard and the pad: turn the gun by `degrees` (clockwise), within MAX_AIM_DEGREES,
    // and fire the current bubble the way it points, as a touch there would.
    void turnShooter(float degrees);
    void shootAlongGun();
    void shootCallback();
    void switchBubble();
    void switchBubbleCallback();
    bool isClickShooterBottom(int x, int y) const;

    void checkCurAndNextBubble() override;
    void addScore(unsigned points) override;
    void addStar(reef::Sprite* star) override;
    void starMoveFinished(reef::Node* node);
    void tortoiseEggFinished(reef::Node* node);
    void spriteMoveFinished(reef::Node* node);

    bool isLevelCleared() const;
    bool isLevelFailed() const;
    void frozenAllBubbles();
    // Adds this game's statistics to the stored totals; a second call adds nothing.
    void saveStatisticsData();
    // The pause overlay is up or gone.
    void setPaused(bool value) { paused = value; }
    // While the pause overlay is up the classical and arcade boards hold still, a bubble in
    // flight included; the puzzle board goes on.
    bool isPaused() const override { return paused && pauseHoldsBoard(); }
    // The score shown by the heads-up display (the running score of the arcade run).
    virtual unsigned getScore() const { return score; }
    int getStarCount() const { return starCount; }

    BubbleLayer* getBubbleLayer() const { return bubbleLayer.get(); }
    BubbleGrid* getGrid() const { return grid.get(); }
    Bubble* getCurrentBubble() const { return currentBubble.get(); }
    Bubble* getNextBubble() const { return nextBubble.get(); }
    reef::Sprite* getGun() const { return gun.get(); }
    reef::Sprite* getShooterBottom() const { return shooterBottom.get(); }
    reef::Label* getScoreLabel() const { return scoreLabel.get(); }
    AimGuide* getAimGuide() const { return aimGuide.get(); }
    bool isSwitching() const { return switching; }
    reef::Vec2 gunPosition() const;
    reef::Vec2 slotPosition() const;

    void cleanup() override;

protected:
    GameLayer() = default;

    // --- Differences of the modes.
    virtual BubbleLayer* createBubbleLayer() const = 0;
    // The x of the gun and of the slot.
    virtual float shooterX(float gunWidth) const;
    // The y of the tap area's lower edge before the radius is taken off.
    virtual int slotTapBase(float slotHeight) const;
    virtual bool pauseHoldsBoard() const { return false; }
    virtual bool hasStarSlots() const { return true; }
    virtual int starZ() const { return Z_SHOOTER; }
    virtual int starSlotZ() const { return Z_FRAME; }
    virtual int labelZ() const { return Z_SHOOTER; }
    virtual std::string firstScoreText() const { return "0"; }
    // The level label (classical and puzzle).
    virtual void showCoinCount() {}
    // The mode's draw of a queued bubble.
    virtual Bubble* drawBubble(float x, float y);
    // The two bubbles of the queue at the start of the game.
    virtual void fillQueue();
    virtual void onSwitch() {}
    // The classical and arcade eggs break before their hit handler runs; the puzzle ones after.
    virtual bool eggHandlerFirst() const { return false; }
    // The running score after points were added.
    virtual unsigned addPoints(unsigned points);

    void addLevelLabel(int level);
    // The words in the level's place of the heads-up display.
    reef::Label* addLevelText(const std::string& text);
    void takeCurrent(Bubble* bubble);
    void takeNext(Bubble* bubble);

    reef::RefPtr<BubbleGrid> grid;
    reef::RefPtr<BubbleLayer> bubbleLayer;
    reef::RefPtr<reef::Sprite> gun;
    reef::RefPtr<reef::Sprite> shooterBottom;
    reef::RefPtr<reef::Label> scoreLabel;
    reef::RefPtr<Bubble> currentBubble;
    reef::RefPtr<Bubble> nextBubble;
    int starCount = 0;
    unsigned score = 0;
    bool switching = false;
    bool statisticsSaved = false;
    bool paused = false;
    reef::RefPtr<AimGuide> aimGuide;
    float aim = 0.0f;
    bool aimGuideOn = false;

private:
    reef::Sprite* addSprite(const char* frame, float x, float y, int z);
    void buildFrame();
    bool buildShooter();
    void buildStarSlots();
    void buildDeadLine();
    void setUpAnimals();
    void addAimGuide();
    void hop(Bubble* bubble, reef::Vec2 to, bool endsSwitch);
    static void setQueueScale(Bubble* bubble, float scale);
    static void detach(Bubble* bubble);
    // The horizontal part of the unit aim direction; false when the aim has no direction.
    bool aimRatio(float x, float y, float& ratio) const;
    // Nothing refuses a shot now (no shot in flight, a bubble in the gun, the level going on).
    bool canShoot() const;
    void fire(float ratio);
};
