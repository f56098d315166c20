/*
 * Keeps a board creature's place, speed and remaining hits, and runs its actions on its sprite.
 * Setters take design coordinates and store local ones, which createWalkAction later turns into
 * leg times. A struck egg shakes or breaks in collision, whose result tells the caller whether to
 * remove it.
 */
#include "game/board/Animal.h"

#include <algorithm>
#include <climits>

#include "engine/core/FlipX.h"
#include "engine/core/Log.h"
#include "engine/core/MoveBy.h"
#include "engine/core/MoveTo.h"
#include "engine/core/Repeat.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "game/board/Layout.h"

namespace {

// Truncates a converted coordinate to an integer without overflowing on absurd level values.
int truncateToInt(float v) {
    // Written as a negated comparison so that NaN ends here too, instead of reaching the cast.
    if (!(v > static_cast<float>(INT_MIN))) {
        return INT_MIN;
    }
    if (!(v < static_cast<float>(INT_MAX))) {
        return INT_MAX;
    }
    return static_cast<int>(v);
}

}  // namespace

Animal* Animal::make() {
    auto* animal = new Animal();
    return reef::autoreleased(animal);
}

Animal::~Animal() = default;

void Animal::setType(AnimalTypes t) {
    type = t;
    // Setting the egg type again refills the hits. Other types leave the counter as it is.
    if (t == ANIMAL_TORTOISE_EGG) {
        hitsLeft = EGG_HITS;
    }
}

void Animal::setX(int designX) {
    const float local = Layout::toLocalXPix(static_cast<float>(designX));
    // Keeping x between the walls also keeps the leg times in createWalkAction from going
    // negative.
    const float clamped = std::clamp(local, static_cast<float>(Layout::BOUND_X_MIN),
                                     static_cast<float>(Layout::BOUND_X_MAX));
    x = truncateToInt(clamped);
}

void Animal::setY(int designY) {
    y = truncateToInt(Layout::toLocalYPix(static_cast<float>(designY)));
}

float Animal::loadVelocity(int speedClass) {
    // Class 1 gives 30 design pixels per second and class 4 gives 120, before conversion. Any
    // other class gives 0, which stands still.
    if (speedClass < 1 || speedClass > SPEED_CLASSES) {
        return 0.0f;
    }
    return Layout::toLocalXPix(static_cast<float>(SPEED_STEP * speedClass));
}

void Animal::setSprite(reef::Sprite* s) {
    sprite.reset(s);
}

void Animal::setCallback(reef::Action* action) {
    callback.reset(action);
}

void Animal::setOtherCallback(reef::Action* action) {
    otherCallback.reset(action);
}

bool Animal::collision() {
    reef::logDebug("Animal collision");
    if (type != ANIMAL_TORTOISE_EGG) {
        return false;
    }
    // An egg starts at 3: the hits at 3 and 2 shake it, and the hit at 1 breaks it and returns
    // true. Later hits return false.
    const int before = hitsLeft;
    --hitsLeft;
    if (before == EGG_HITS || before == EGG_HITS - 1) {
        shakeEgg();
        return false;
    }
    if (before == 1) {
        if (sprite && callback) {
            // A clone runs, so the stored action stays unused.
            sprite->runAction(callback->clone());
        }
        return true;
    }
    return false;
}

void Animal::shakeEgg() {
    if (!sprite) {
        return;
    }
    sprite->setSpriteFrame("tortoise_egg_002.png");
    const float dx = Layout::toLocalXPix(EGG_SHAKE_X);
    reef::MoveBy* left = reef::MoveBy::create(EGG_SHAKE_TIME, reef::Vec2(-dx, 0));
    reef::MoveBy* right = reef::MoveBy::create(EGG_SHAKE_TIME, reef::Vec2(dx, 0));
    // Each move is followed by its reverse, so the egg ends where it began. Four moves of 0.05 s,
    // done twice, take 0.4 s.
    reef::Sequence* once =
        reef::Sequence::create(left, left->reverse(), right, right->reverse(), nullptr);
    sprite->runAction(reef::Repeat::create(once, EGG_SHAKE_REPEATS));
    if (otherCallback) {
        sprite->runAction(otherCallback->clone());
    }
}

reef::Action* Animal::createWalkAction() const {
    // This also keeps zero and NaN out of the divisions below.
    if (!(velocity > STANDING_SPEED)) {
        return nullptr;
    }
    const auto left = static_cast<float>(Layout::BOUND_X_MIN);
    const auto right = static_cast<float>(Layout::BOUND_X_MAX);
    const auto x0 = static_cast<float>(x);
    const auto y0 = static_cast<float>(y);
    // Each leg lasts its distance divided by the speed, so the pace is even. With walls at 0 and
    // 300, x at 100 and speed 50, the legs take 2, 6 and 4 seconds and end back at x, ready to
    // repeat.
    reef::Sequence* cycle = reef::Sequence::create(
        reef::MoveTo::create((x0 - left) / velocity, reef::Vec2(left, y0)),
        reef::FlipX::create(true),
        reef::MoveTo::create((right - left) / velocity, reef::Vec2(right, y0)),
        reef::FlipX::create(false),
        reef::MoveTo::create((right - x0) / velocity, reef::Vec2(x0, y0)), nullptr);
    return reef::RepeatForever::create(cycle);
}

void Animal::startWalking() {
    reef::Action* walk = createWalkAction();
    if (sprite && walk != nullptr) {
        sprite->runAction(walk);
    }
}
