#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "game/board/GameEnums.h"

namespace reef {
class Action;
class Sprite;
}  // namespace reef

// A creature on the board: an obstacle that bubbles bounce off. Eggs break after three hits.
class Animal : public reef::Ref {
public:
    static constexpr int EGG_HITS = 3;
    static constexpr int NO_HITS = -1;
    // Design pixels of one shake of a hit egg, and its duration in seconds.
    static constexpr float EGG_SHAKE_X = 5.0f;
    static constexpr float EGG_SHAKE_TIME = 0.05f;
    static constexpr int EGG_SHAKE_REPEATS = 2;
    // Walking speeds of the speed classes 1 to 4, in 640-wide design pixels per second.
    static constexpr int SPEED_STEP = 30;
    static constexpr int SPEED_CLASSES = 4;
    // A creature at this speed or slower stands still.
    static constexpr float STANDING_SPEED = 1.0f;

    static Animal* make();
    ~Animal() override;

    int getX() const { return x; }
    int getY() const { return y; }
    float getVelocity() const { return velocity; }
    void setVelocity(float v) { velocity = v; }
    int getHitsLeft() const { return hitsLeft; }
    AnimalTypes getType() const { return type; }
    reef::Sprite* getSprite() const { return sprite.get(); }
    reef::Action* getCallback() const { return callback.get(); }
    reef::Action* getOtherCallback() const { return otherCallback.get(); }

    void setType(AnimalTypes t);
    void setX(int designX);
    void setY(int designY);
    static float loadVelocity(int speedClass);
    void setSprite(reef::Sprite* s);
    void setCallback(reef::Action* action);
    void setOtherCallback(reef::Action* action);

    // A flying bubble struck the creature; true when it must be taken off the board.
    bool collision();
    // The endless walk between the walls from the creature's own x; null for a creature
    // that stands still. The caller runs it on the creature's sprite.
    reef::Action* createWalkAction() const;
    // Starts the walk on the creature's sprite when it walks at all.
    void startWalking();

private:
    Animal() = default;
    void shakeEgg();

    int x = 0;
    int y = 0;
    float velocity = 0;
    int hitsLeft = NO_HITS;
    AnimalTypes type = ANIMAL_NONE;
    reef::RefPtr<reef::Sprite> sprite;
    reef::RefPtr<reef::Action> callback;
    reef::RefPtr<reef::Action> otherCallback;
};
