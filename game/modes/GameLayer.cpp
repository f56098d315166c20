/*
 * Runs the shooter half of a level: it builds the screen around a board, keeps a queue of two
 * bubbles, turns touches into an aim and hands fired bubbles to the bubble layer. Building goes
 * from frame and shooter to labels, bubble layer, animals, queue and aim guide, because the later
 * steps use what the earlier ones made. A shot moves the slot bubble up to the gun and draws a new
 * one for the slot. The aim is held as a sine, shared by the gun's rotation, the guide and the
 * shot, while the switching flag bars a swap during a hop.
 */
#include "game/modes/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "engine/core/ParticleSystem.h"
#include "game/board/Animal.h"
#include "game/board/Layout.h"
#include "game/board/StatisticsData.h"
#include "game/levels/Season.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/present/AnimationFactory.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"
#include "game/present/PLabelGrowTo.h"
#include "game/present/SpriteFactory.h"
#include "game/util/ToFloat.h"

namespace {
const char* const BUBBLE_FIX_BURST = "effects/bubble_fix_exploding.plist";
const char* const STAR_FIX_BURST = "effects/star_fix_exploding.plist";
const char* const KEY_AIM_GUIDE = "aim_guide";

// Starts a one-shot particle effect that takes itself off the parent when it ends. If the effect
// can't be created, nothing is shown and play goes on.
void addBurst(reef::Node* parent, const char* file, int z, reef::Vec2 position) {
    if (reef::ParticleSystem* burst = reef::ParticleSystem::create(file)) {
        burst->setPosition(position);
        burst->setAutoRemoveOnFinish(true);
        parent->addChild(burst, z);
    }
}
}  // namespace

// ---------------------------------------------------------------- building

bool GameLayer::initWithBubbleGrid(BubbleGrid* board) {
    // False means the layer is unusable: there was no board, no gun or slot picture, or no bubble
    // layer. Other missing pictures are tolerated, and the layer is built without them.
    if (board == nullptr) {
        return false;
    }
    grid = board;
    starCount = 0;
    score = 0;
    switching = false;
    buildFrame();
    if (!buildShooter()) {
        return false;
    }
    // The slots are also the flight targets that addStar looks up by tag, so a mode without them
    // counts no stars.
    if (hasStarSlots()) {
        buildStarSlots();
    }
    buildDeadLine();
    scoreLabel = reef::Label::createWithBMFont(AssetsHelper::FONT_TOP_SCORE, firstScoreText());
    scoreLabel->setPosition(toFloat(Layout::TOP_SCORE_X), toFloat(Layout::TOP_SCORE_Y));
    scoreLabel->setScale(Layout::FONT_LEVEL_GRADE_SCALE);
    addChild(scoreLabel.get(), labelZ());
    showCoinCount();

    bubbleLayer = createBubbleLayer();
    if (!bubbleLayer) {
        return false;
    }
    addChild(bubbleLayer.get(), Z_BUBBLE_LAYER);
    bubbleLayer->setPosition(0, 0);
    // The bubble layer gets both the board and this layer here, before the queue is filled and
    // before the aim guide is added as its child.
    bubbleLayer->initLevelData(grid.get(), this);
    setUpAnimals();
    fillQueue();
    addAimGuide();
    return true;
}

void GameLayer::addAimGuide() {
    aimGuide = AimGuide::create();
    // Over the board's bubbles, in the board's own coordinates, under the score pop-ups.
    bubbleLayer->addChild(aimGuide.get(), BubbleLayer::Z_BATCH);
    aimGuideOn = Config::isAimGuideOn();
    // Scheduled after the board layer's flights, so it traces the board as this frame left it.
    schedule(reef::bindMember(this, &GameLayer::followAim), 0.0f, KEY_AIM_GUIDE);
}

reef::Sprite* GameLayer::addSprite(const char* frame, float x, float y, int z) {
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives null and adds nothing, so callers test the result before they adjust
    // the sprite.
    if (sprite) {
        sprite->setPosition(x, y);
        addChild(sprite, z);
    }
    return sprite;
}

void GameLayer::buildFrame() {
    addSprite("play_bg_edge.png", toFloat(Layout::HALF_WIDTH), toFloat(Layout::HALF_HEIGHT),
              Z_FRAME);
    if (reef::Sprite* bottom =
            addSprite("play_bg_edge_bottom.png", toFloat(Layout::HALF_WIDTH), 0, Z_SHOOTER)) {
        // The height is known only once the sprite exists, so it is added at 0 and then raised by
        // half its height to rest on the bottom edge.
        bottom->setPositionY(bottom->getContentSize().height / 2);
    }
}

bool GameLayer::buildShooter() {
    reef::Sprite* base = addSprite("shooter_base.png", toFloat(Layout::HALF_WIDTH), 0, Z_FRAME);
    // A missing base counts as height 0 and the gun is still placed. With a base 80 high and
    // offsets of 10 and 20, the base centre is at 40 + 10 = 50 and the gun at 50 + 40 - 20 = 70.
    const float baseHeight = base ? base->getContentSize().height : 0.0f;
    const float baseY = baseHeight / 2 + toFloat(Layout::SHOOTER_BASE_V_OFFSET);
    if (base) {
        base->setPositionY(baseY);
    }
    gun = reef::Sprite::createWithSpriteFrameName("shooter.png");
    shooterBottom = reef::Sprite::createWithSpriteFrameName("shooter_bottom.png");
    // Aiming, the queue positions and the slot tap area all depend on these two sprites, so the
    // build fails without either.
    if (!gun || !shooterBottom) {
        return false;
    }
    const float x = shooterX(gun->getContentSize().width);
    gun->setPosition(x, baseY + baseHeight / 2 - toFloat(Layout::SHOOTER_GUN_V_OFFSET));
    addChild(gun.get(), Z_SHOOTER);
    shooterBottom->setPosition(x, shooterBottom->getContentSize().height / 2 + 1);
    addChild(shooterBottom.get(), Z_SLOT);
    return true;
}

float GameLayer::shooterX(float) const {
    // The width is passed in for modes that place the gun by it; here the gun simply stands in the
    // middle.
    return toFloat(Layout::HALF_WIDTH);
}

void GameLayer::buildStarSlots() {
    const int z = starSlotZ();
    if (reef::Sprite* one = addSprite("star_black.png", toFloat(Layout::PUZZLE_STAR_ONE_X),
                                      toFloat(Layout::PUZZLE_STAR_ONE_Y), z)) {
        // Only the first slot is placed by its left edge.
        one->setPositionX(one->getPositionX() + one->getContentSize().width / 2);
        // The slot tags run from STAR_SLOT_TAG + 1 to + 3, in the order in which addStar fills
        // them.
        one->setTag(STAR_SLOT_TAG + 1);
    }
    if (reef::Sprite* two = addSprite("star_black.png", toFloat(Layout::PUZZLE_STAR_TWO_X),
                                      toFloat(Layout::PUZZLE_STAR_TWO_Y), z)) {
        two->setTag(STAR_SLOT_TAG + 2);
    }
    if (reef::Sprite* three = addSprite("star_black.png", toFloat(Layout::PUZZLE_STAR_THREE_X),
                                        toFloat(Layout::PUZZLE_STAR_THREE_Y), z)) {
        three->setTag(STAR_SLOT_TAG + 3);
    }
}

void GameLayer::buildDeadLine() {
    // The line is drawn at the same height at or below which rotateShooter and shoot ignore a
    // touch.
    reef::Sprite* line = addSprite("deadline_001.png", toFloat(Layout::HALF_WIDTH),
                                   toFloat(Layout::MIN_SHOOTER_LINE_Y), Z_DEAD_LINE);
    reef::Animation* animation = AnimationFactory::createDeadline();
    if (line && animation) {
        line->runAction(reef::RepeatForever::create(reef::Animate::create(animation)));
    }
}

void GameLayer::addLevelLabel(int level) {
    char text[LEVEL_TEXT_SIZE];
    // The label counts within the season: level 25 in a season whose base number is 20 reads
    // "Level 5". Text longer than the buffer is cut off, not overrun.
    std::snprintf(text, sizeof text, "Level %d",
                  level - Season::getBaseNumber(Season::getSeasonId(level)));
    addLevelText(text);
}

reef::Label* GameLayer::addLevelText(const std::string& text) {
    reef::Label* label = reef::Label::createWithBMFont(AssetsHelper::FONT_TOP_SCORE, text);
    label->setScale(Layout::FONT_LEVEL_GRADE_SCALE);
    label->setPosition(toFloat(Layout::TOP_LEVEL_X), toFloat(Layout::TOP_LEVEL_Y));
    addChild(label, labelZ());
    return label;
}

void GameLayer::setUpAnimals() {
    for (const reef::RefPtr<Animal>& animal : grid->getAnimals()) {
        reef::Sprite* sprite = SpriteFactory::productAnimal(animal.get());
        // An animal without a picture is left out entirely: it gets no callbacks and does not
        // start walking.
        if (sprite == nullptr) {
            continue;
        }
        animal->setSprite(sprite);
        addChild(sprite, Z_ANIMAL);
        if (animal->getType() == ANIMAL_TORTOISE_EGG) {
            // Each call makes a new action, so the one inside the sequence and the one kept as the
            // other callback are separate objects.
            auto handler = [this] {
                return reef::CallFuncN::create(
                    reef::bindMember(this, &GameLayer::tortoiseEggFinished));
            };
            reef::Animation* breakAnimation = AnimationFactory::createTortoiseEggBreak();
            // Without a break animation a delay of zero stands in, since the sequence's argument
            // list ends at a null and would otherwise lose the steps behind it.
            reef::ActionInterval* breaking =
                breakAnimation
                    ? static_cast<reef::ActionInterval*>(reef::Animate::create(breakAnimation))
                    : static_cast<reef::ActionInterval*>(reef::DelayTime::create(0));
            reef::CallFuncN* removal =
                reef::CallFuncN::create(reef::bindMember(this, &GameLayer::spriteMoveFinished));
            animal->setOtherCallback(handler());
            // The mode picks whether the board moves down before or after the egg breaks. The
            // removal stays last in both orders, as it takes the sprite off the layer.
            animal->setCallback(
                eggHandlerFirst() ? reef::Sequence::create(handler(), breaking, removal, nullptr)
                                  : reef::Sequence::create(breaking, handler(), removal, nullptr));
        }
        // Walking starts only after the callbacks are in place.
        animal->startWalking();
    }
}

void GameLayer::fillQueue() {
    const reef::Vec2 gunAt = gunPosition();
    const reef::Vec2 slotAt = slotPosition();
    takeCurrent(drawBubble(gunAt.x, gunAt.y));
    takeNext(drawBubble(slotAt.x, slotAt.y));
}

void GameLayer::takeCurrent(Bubble* bubble) {
    // Null is accepted and leaves the gun empty; the aiming and firing entry points test for that.
    currentBubble = bubble;
    if (bubble) {
        bubble->attachToNode(this, Z_SHOOTER);
    }
}

void GameLayer::takeNext(Bubble* bubble) {
    nextBubble = bubble;
    if (bubble) {
        // The waiting bubble is shown at NEXT_SCALE, so whatever moves it to the gun has to set
        // the scale back to 1.
        setQueueScale(bubble, NEXT_SCALE);
        bubble->attachToNode(this, Z_SLOT);
    }
}

Bubble* GameLayer::drawBubble(float x, float y) {
    // New queue bubbles are drawn here, while checkCurAndNextBubble takes its replacements from
    // randomBubble instead.
    return grid->randomArcadeBubble(x, y);
}

reef::Vec2 GameLayer::gunPosition() const {
    return gun ? gun->getPosition() : reef::Vec2();
}

reef::Vec2 GameLayer::slotPosition() const {
    // The slot is derived from the gun's place, so a mode that shifts the gun through shooterX
    // shifts the waiting bubble with it.
    const reef::Vec2 at = gunPosition();
    return reef::Vec2(at.x, at.y - toFloat(Layout::SHOOTER_NEXT_V_OFFSET));
}

// ---------------------------------------------------------------- aiming and firing

bool GameLayer::aimRatio(float x, float y, float& ratio) const {
    // The caller must make sure there is a current bubble. The ratio is the sideways part of the
    // direction, the sine of the angle from straight up: a touch 30 right and 40 up has length 50
    // and gives 0.6, about 36.9 degrees. Offsets are cut to whole units, so a touch less than one
    // unit away on both axes counts as on the bubble.
    const auto dx = static_cast<int32_t>(x - currentBubble->getPositionX());
    const auto dy = static_cast<int32_t>(y - currentBubble->getPositionY());
    const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    // A touch on the bubble itself gives no direction to aim or fire in.
    if (!(d > 0)) {
        return false;
    }
    ratio = static_cast<float>(dx / d);
    return true;
}

void GameLayer::rotateShooter(float x, float y) {
    // A touch outside the playing area leaves the last aim as it was.
    if (y <= toFloat(Layout::MIN_SHOOTER_LINE_Y) || x < toFloat(Layout::BOUND_X_MIN) ||
        x > toFloat(Layout::BOUND_X_MAX) || !currentBubble) {
        return;
    }
    float ratio = 0;
    if (aimRatio(x, y, ratio)) {
        setAim(ratio);
    }
}

void GameLayer::setAim(float ratio) {
    // The ratio and the gun's rotation are set together here and must stay in step: turnShooter
    // starts from the rotation, while followAim and shootAlongGun read the ratio. The ratio has to
    // lie between -1 and 1 for the arcsine to exist.
    aim = ratio;
    gun->setRotation(std::asin(ratio) * DEGREES_PER_RADIAN);
}

void GameLayer::followAim(float) {
    // This runs every frame, so the guide disappears by itself during a shot or after the level is
    // decided and comes back when the next bubble can be aimed.
    if (!aimGuideOn || !currentBubble || bubbleLayer->isShooting() || isLevelCleared() ||
        isLevelFailed()) {
        aimGuide->hide();
        return;
    }
    aimGuide->showShot(*bubbleLayer, currentBubble->getType(), currentBubble->getPosition(), aim);
}

void GameLayer::turnShooter(float degrees) {
    if (!currentBubble) {
        return;
    }
    // Works in degrees and converts back to a ratio: from 20 degrees a turn of 10 gives 30, whose
    // sine 0.5 goes to setAim. The clamp keeps repeated turns within the limit on both sides.
    const float turned =
        std::clamp(gun->getRotation() + degrees, -MAX_AIM_DEGREES, MAX_AIM_DEGREES);
    setAim(std::sin(turned / DEGREES_PER_RADIAN));
}

bool GameLayer::canShoot() const {
    // One shot is in flight at a time, and none starts once the level is won or lost.
    return bubbleLayer && !bubbleLayer->isShooting() && currentBubble && !isLevelCleared() &&
           !isLevelFailed();
}

void GameLayer::shoot(float x, float y) {
    if (!canShoot() || y <= toFloat(Layout::MIN_SHOOTER_LINE_Y)) {
        return;
    }
    float ratio = 0;
    // The direction is worked out afresh from this touch, so the shot does not depend on an
    // earlier rotateShooter call.
    if (!aimRatio(x, y, ratio)) {
        return;
    }
    fire(ratio);
}

void GameLayer::shootAlongGun() {
    if (canShoot()) {
        fire(aim);
    }
}

void GameLayer::fire(float ratio) {
    // Callers have already passed canShoot, which guarantees the current bubble. The ratio must be
    // on the bubble before shootCallback hands it to the bubble layer.
    currentBubble->setRatio(ratio);
    setAim(ratio);
    shootCallback();
}

void GameLayer::shootCallback() {
    // This reference keeps the bubble alive while the queue lets go of it and its sprites leave
    // this layer.
    reef::RefPtr<Bubble> fired = currentBubble;
    currentBubble = nullptr;
    fired->removeFromNode(this, true);
    bubbleLayer->shoot(fired.get());

    // The slot bubble's sprite is already a child of this layer, so it is only reordered and
    // scaled up, not attached again.
    currentBubble = nextBubble;
    nextBubble = nullptr;
    if (currentBubble) {
        if (reef::Sprite* sprite = currentBubble->getSprite()) {
            sprite->setLocalZOrder(Z_SHOOTER);
        }
        setQueueScale(currentBubble.get(), 1.0f);
        currentBubble->setLazyPosition(gunPosition());
        // Blocks switchBubble until the hop's end callback clears the flag.
        switching = true;
        hop(currentBubble.get(), gunPosition(), true);
    }
    const reef::Vec2 slotAt = slotPosition();
    // The new bubble is drawn last, once nextBubble has been emptied by the move to the gun.
    takeNext(drawBubble(slotAt.x, slotAt.y));
    if (StatisticsData* statistics = grid->getStatisticsData()) {
        statistics->addShootBubbleCount(1);
    }
    AudioManager::playShoot();
}

void GameLayer::hop(Bubble* bubble, reef::Vec2 to, bool endsSwitch) {
    const float height = Layout::toLocalYPix(HOP_HEIGHT);
    if (reef::Sprite* sprite = bubble->getSprite()) {
        // Every hop takes HOP_TIME, so in a swap one end callback is enough for both bubbles, and
        // endsSwitch names the bubble that carries it.
        reef::ActionInterval* jump = reef::JumpTo::create(HOP_TIME, to, height, 1);
        if (endsSwitch) {
            sprite->runAction(reef::Sequence::create(
                jump,
                reef::CallFunc::create(reef::bindMember(this, &GameLayer::switchBubbleCallback)),
                nullptr));
        } else {
            sprite->runAction(jump);
        }
    }
    // The prop is a sprite of its own and needs the same jump to stay on its bubble. It gets its
    // own action object, and no callback, so the end is reported once.
    if (reef::Sprite* props = bubble->getPropsSprite(); props && bubble->getProps() != PROPS_NONE) {
        props->runAction(reef::JumpTo::create(HOP_TIME, to, height, 1));
    }
}

void GameLayer::setQueueScale(Bubble* bubble, float scale) {
    // Puzzle bubbles come into the queue without props, so scaling the prop changes nothing there.
    if (reef::Sprite* sprite = bubble->getSprite()) {
        sprite->setScale(scale);
    }
    if (reef::Sprite* props = bubble->getPropsSprite()) {
        props->setScale(scale);
    }
}

void GameLayer::switchBubble() {
    // A swap needs two bubbles and no hop under way, because the positions read below are taken as
    // the resting places of the gun and the slot.
    if (switching || !currentBubble || !nextBubble) {
        return;
    }
    // The mode's hook runs before the swap and so still sees the old order of the queue.
    onSwitch();
    std::swap(currentBubble, nextBubble);
    switching = true;
    reef::Sprite* current = currentBubble->getSprite();
    reef::Sprite* next = nextBubble->getSprite();
    setQueueScale(currentBubble.get(), 1.0f);
    setQueueScale(nextBubble.get(), NEXT_SCALE);
    current->setLocalZOrder(Z_SHOOTER);
    next->setLocalZOrder(Z_SLOT);
    // The pointers are swapped but the sprites have not moved yet: the new current bubble still
    // stands in the slot and the new next one at the gun. Both places must be read before either
    // hop begins.
    const reef::Vec2 slotAt = current->getPosition();
    const reef::Vec2 gunAt = next->getPosition();
    currentBubble->setLazyPosition(gunAt);
    hop(currentBubble.get(), gunAt, false);
    nextBubble->setLazyPosition(slotAt);
    hop(nextBubble.get(), slotAt, true);
    AudioManager::playSwitchBubble();
}

void GameLayer::switchBubbleCallback() {
    switching = false;
}

int GameLayer::slotTapBase(float slotHeight) const {
    // Gives the slot picture's centre height as a whole number, matching the place set in
    // buildShooter: a height of 40 gives 21, and 41 gives 21.5, cut to 21.
    return static_cast<int>(slotHeight / 2 + 1);
}

bool GameLayer::isClickShooterBottom(int x, int y) const {
    if (!shooterBottom) {
        return false;
    }
    // The tap area is wider than the picture's own height by a bubble radius above and below. With
    // a height of 40, a radius of 16 and a base of 21, it runs from 21 - 20 - 16 = -15 up to -15 +
    // 40 + 32 = 57, and is one bubble wide around the board's shooter x.
    const float hs = shooterBottom->getContentSize().height;
    const float r = toFloat(Layout::BUBBLE_R);
    const float left = toFloat(grid->getShooterX()) - r;
    const float bottom = toFloat(slotTapBase(hs)) - hs / 2 - r;
    const float px = toFloat(x);
    const float py = toFloat(y);
    return px >= left && px <= left + 2 * r && py >= bottom && py <= bottom + hs + 2 * r;
}

// ---------------------------------------------------------------- board callbacks

void GameLayer::detach(Bubble* bubble) {
    // Only sprites that still have a parent are removed, so calling this for a bubble already off
    // the layer does nothing.
    if (reef::Sprite* sprite = bubble->getSprite(); sprite && sprite->getParent()) {
        sprite->removeFromParentAndCleanup(true);
    }
    if (reef::Sprite* props = bubble->getPropsSprite(); props && props->getParent()) {
        props->removeFromParentAndCleanup(true);
    }
}

void GameLayer::checkCurAndNextBubble() {
    bool replaced = false;
    // A queued bubble whose colour the board no longer has is exchanged. Gun and slot are tested
    // separately, so one call may replace neither, either or both; only the gun's replacement is
    // marked with a burst.
    if (currentBubble && !grid->isHadThisBubbleColor(currentBubble.get())) {
        // The old sprites must go before takeCurrent overwrites the pointer through which they are
        // reached.
        detach(currentBubble.get());
        const reef::Vec2 gunAt = gunPosition();
        takeCurrent(grid->randomBubble(gunAt.x, gunAt.y));
        if (currentBubble && currentBubble->getSprite()) {
            addBurst(this, BUBBLE_FIX_BURST, Z_SLOT, currentBubble->getSprite()->getPosition());
        }
        replaced = true;
    }
    if (nextBubble && !grid->isHadThisBubbleColor(nextBubble.get())) {
        detach(nextBubble.get());
        const reef::Vec2 slotAt = slotPosition();
        takeNext(grid->randomBubble(slotAt.x, slotAt.y));
        replaced = true;
    }
    // A replaced bubble may have been hopping with the end of the swap on its sprite.
    if (replaced) {
        switching = false;
    }
}

unsigned GameLayer::addPoints(unsigned points) {
    // Changes the total without touching the label; addScore is the step that also shows it.
    score += points;
    return score;
}

void GameLayer::addScore(unsigned points) {
    const int shown = static_cast<int>(addPoints(points));
    // The new count starts from the number shown now, so it always ends on the exact score.
    scoreLabel->stopAllActions();
    scoreLabel->runAction(glowkit::PLabelGrowTo::actionWithDuration(SCORE_COUNT_TIME, shown));
}

void GameLayer::addStar(reef::Sprite* star) {
    // Slots are numbered from 1: with no star counted yet the first slot is looked up, with two
    // counted the third. In a mode without slots the lookup finds nothing.
    reef::Node* slot = getChildByTag(STAR_SLOT_TAG + starCount + 1);
    // A star beyond the last slot has nowhere to fly and is not counted.
    if (star == nullptr || starCount >= MAX_STARS || slot == nullptr) {
        return;
    }
    // Counted at take-off, not on landing, so a second star that starts while the first is still
    // flying heads for the next slot.
    ++starCount;
    addChild(star, starZ());
    // The spin has no end of its own and runs beside the flight until starMoveFinished stops it.
    star->runAction(reef::RepeatForever::create(reef::RotateBy::create(STAR_SPIN_TIME, FULL_TURN)));
    star->runAction(reef::Sequence::create(
        reef::MoveTo::create(STAR_FLIGHT_TIME, slot->getPosition()),
        reef::CallFuncN::create(reef::bindMember(this, &GameLayer::starMoveFinished)), nullptr));
    AudioManager::playStar();
}

void GameLayer::starMoveFinished(reef::Node* node) {
    // Without this the endless spin would go on and fight the turn back to upright that follows.
    node->stopAllActions();
    node->runAction(reef::Sequence::create(reef::RotateTo::create(STAR_SETTLE_TIME, 0),
                                           reef::RotateBy::create(STAR_TURN_TIME, FULL_TURN),
                                           nullptr));
    addBurst(this, STAR_FIX_BURST, Z_STAR_BURST, node->getPosition());
}

void GameLayer::tortoiseEggFinished(reef::Node*) {
    if (bubbleLayer) {
        // A finished egg pushes the board down. The sprite passed in is not needed, because the
        // sequence removes it in a separate step.
        bubbleLayer->goDown();
    }
}

void GameLayer::spriteMoveFinished(reef::Node* node) {
    node->stopAllActions();
    removeChild(node, true);
}

bool GameLayer::isLevelCleared() const {
    // False while there is no bubble layer yet, so the question may be asked at any point of the
    // build.
    return bubbleLayer && bubbleLayer->isLevelCleared();
}

bool GameLayer::isLevelFailed() const {
    return bubbleLayer && bubbleLayer->isLevelFailed();
}

void GameLayer::frozenAllBubbles() {
    if (bubbleLayer) {
        bubbleLayer->frozenAllBubbles();
    }
}

void GameLayer::saveStatisticsData() {
    // The flag makes this a one-time step: later calls return before anything is stored again.
    if (statisticsSaved || !grid) {
        return;
    }
    statisticsSaved = true;
    if (bubbleLayer) {
        // The bubble layer goes first, so that the board's statistics are handed to GameConfig
        // after it has had its turn.
        bubbleLayer->saveStatisticsData();
    }
    GameConfig::setStatisticsData(grid->getStatisticsData());
}

void GameLayer::cleanup() {
    // The egg callbacks hold this layer; the board holds the eggs.
    if (grid) {
        // Only eggs were given callbacks in setUpAnimals, but clearing them on every animal needs
        // no type test and can be repeated without effect.
        for (const reef::RefPtr<Animal>& animal : grid->getAnimals()) {
            animal->setCallback(nullptr);
            animal->setOtherCallback(nullptr);
        }
    }
    reef::Layer::cleanup();
}
