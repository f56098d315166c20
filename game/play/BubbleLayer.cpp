/*
 * Runs the playfield of a bubble shooter: it flies shot bubbles, lands them on the grid, resolves
 * matched and cut-loose groups, and judges whether the level is won or lost. A shot enters through
 * shoot, is moved by the scheduled collision step, and leaves flight either by falling out or by
 * landing. A landing gathers bubbles in jumpBubbles, and handleCollisionBubbles scores and removes
 * them together with whatever then hangs loose. The members combCount, propsBusy and doubleScore
 * carry state between these steps. The order is init, then initLevelData with a board, then shots;
 * without a board, shots are ignored.
 */
#include "game/play/BubbleLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/AnimationCache.h"
#include "engine/core/Callback.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/play/ShooterCallbacks.h"
#include "game/play/ShotTracer.h"
#include "game/present/AnimationFactory.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"
#include "game/present/LightingLayer.h"
#include "game/present/SpriteFactory.h"
#include "game/present/TextFactory.h"
#include "game/present/WordPlacer.h"

namespace {
const char* const ANIMATION_EXPLODE = "bubble_explode";
const char* const ANIMATION_FIXED = "bubble_fixed";
const char* const ANIMATION_BLINK = "bubble_blink";
const char* const KEY_COLLISION = "collision";
const char* const KEY_BLINK = "blink";
const char* const KEY_JUDGE = "judge";
const char* const BURST_FIX = "effects/bubble_fix_exploding.plist";
const char* const BURST_BOMB = "effects/bomb.plist";

// Children of a bubble sprite are placed in that sprite's own coordinates, so flashes, glows and
// frost use this point and move along with the bubble.
reef::Vec2 spriteCentre() {
    return reef::Vec2(static_cast<float>(Layout::BUBBLE_R), static_cast<float>(Layout::BUBBLE_R));
}

// The running sums of a resolution's positions are kept as integers, each addition done in float.
void addToSums(const Bubble* bubble, int& sumX, int& sumY) {
    // The cast drops the fraction at every addition, not once at the end. Adding 20.7 twice from 0
    // gives 20 and then 40, while a float sum would give 41.4. The ring and the praise word are
    // placed from these sums.
    sumX = static_cast<int>(static_cast<float>(sumX) + bubble->getPositionX());
    sumY = static_cast<int>(static_cast<float>(sumY) + bubble->getPositionY());
}
}  // namespace

// ---------------------------------------------------------------- creation

bool BubbleLayer::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    // The classical board creeps by fractions of a pixel a frame; drawn on whole pixels it
    // moves all at once, and a window drawn in software redraws it only when it has.
    setPixelSnapped(true);
    bubbleBatch = AssetsHelper::getSBN();
    if (bubbleBatch) {
        addChild(bubbleBatch.get(), Z_BATCH);
    }
    compressor = reef::Sprite::createWithSpriteFrameName("compressor.png");
    if (compressor) {
        // Half the height is added because the position refers to the sprite's centre, while the
        // layout constant gives the height of its lower edge.
        const float half = compressor->getContentSize().height / 2;
        compressor->setPosition(static_cast<float>(Layout::COMPRESSOR_X),
                                static_cast<float>(Layout::COMPRESSOR_BOTTOM_Y) + half);
        addChild(compressor.get(), Z_COMPRESSOR);
    }
    // These three systems are created once and kept stopped; later code moves them and restarts
    // them with resetSystem instead of building new ones.
    explodingRing = addParticles("effects/exploding_ring.plist", Z_EXPLOSION);
    track = addParticles("effects/track.plist", Z_TRAIL);
    stoneDown = addParticles("effects/stone_down.plist", Z_STONE_DOWN);
    // Read with the board, not in the frame of the first landing or bomb, which would also
    // decode the burst's picture.
    for (const char* file : {BURST_FIX, BURST_BOMB}) {
        // The returned system is not added to the layer; the call is made for the definition it
        // leaves in burstDefinitions, from which addBurst builds later bursts.
        readBurst(file);
    }

    reef::AnimationCache& cache = reef::AnimationCache::getInstance();
    // The names under which the animations are stored must match the ones that removeJumpBubble,
    // flashBubble and blinkCallback look up later.
    cache.addAnimation(AnimationFactory::createBubbleExplode(), ANIMATION_EXPLODE);
    cache.addAnimation(AnimationFactory::createBubbleFixed(), ANIMATION_FIXED);
    cache.addAnimation(AnimationFactory::createBubbleBlink(), ANIMATION_BLINK);

    // The step is registered before any board exists. That works because shoot takes no bubble
    // without a grid, and beforeFlights ends the step while the flight list is empty.
    schedule(reef::bindMember(this, &BubbleLayer::collision), 0.0f, KEY_COLLISION);
    return true;
}

// Creates the nodes that the props and the special shots use. Their users cope when they are
// absent: trackOf falls back to the common trail, while thunder and launchPropParticles call their
// finishing method directly.
void BubbleLayer::addPropsNodes() {
    laserTrack = addParticles("effects/laser_track.plist", Z_TRAIL);
    bombTrack = addParticles("effects/bomb_track.plist", Z_TRAIL);

    // A fully transparent layer that carries both board-moving effects. It stays hidden until
    // pushUp or pullDown shows it, and the matching finish callback hides it again.
    propsEffectLayer = reef::LayerColor::create(reef::Color4B(0, 0, 0, 0));
    propsEffectLayer->setPosition(0, 0);
    propsEffectLayer->setVisible(false);
    addChild(propsEffectLayer.get(), Z_PROPS_LAYER);
    pushUpEffect = reef::ParticleSystem::create("effects/push_up.plist");
    pullDownEffect = reef::ParticleSystem::create("effects/pull_down.plist");
    for (reef::ParticleSystem* effect : {pushUpEffect.get(), pullDownEffect.get()}) {
        if (effect) {
            effect->stopSystem();
            propsEffectLayer->addChild(effect);
        }
    }

    // Kept hidden between uses; thunder shows it, and thunderFinished hides it through the node it
    // is handed.
    lightingLayer = LightingLayer::create();
    lightingLayer->setVisible(false);
    addChild(lightingLayer.get(), Z_LIGHTING);
}

// Adds a particle system in a stopped state, so nothing is emitted until somebody calls
// resetSystem. Returns null when the file yields no system, which is why the users of these
// members test them first.
reef::ParticleSystem* BubbleLayer::addParticles(const std::string& file, int z) {
    reef::ParticleSystem* particles = reef::ParticleSystem::create(file);
    if (particles) {
        particles->stopSystem();
        addChild(particles, z);
    }
    return particles;
}

// Stores the definition for later bursts and also returns the system just built, so that a file
// first met in addBurst is read once and used at once. After a failure nothing is stored, and the
// next request tries the file again.
reef::ParticleSystem* BubbleLayer::readBurst(const std::string& file) {
    reef::ParticleSystem* burst = reef::ParticleSystem::create(file);
    if (burst) {
        burstDefinitions.emplace(file, burst->getDefinition());
    }
    return burst;
}

// Plays a one-off effect. Each call builds its own system, so several bursts can overlap, and the
// auto-remove flag keeps finished ones from piling up as children of the layer.
void BubbleLayer::addBurst(const std::string& file, int z, reef::Vec2 position) {
    auto known = burstDefinitions.find(file);
    reef::ParticleSystem* burst = known == burstDefinitions.end()
                                      ? readBurst(file)
                                      : reef::ParticleSystem::createWithDefinition(known->second);
    if (!burst) return;
    burst->setPosition(position);
    burst->setAutoRemoveOnFinish(true);
    addChild(burst, z);
}

void BubbleLayer::initLevelData(BubbleGrid* board, ShooterCallbacks* shooter) {
    grid = board;
    gameLayer = shooter;
    // Remembered before the first shot, because isLevelWon can't later tell a board that was
    // cleared from one that never held a bubble. A missing board counts as empty too.
    startedEmpty = !grid || grid->isEmpty();
    if (!grid) {
        // Without a board the layer stays idle and ignores shots.
        return;
    }
    if (bubbleBatch) {
        for (const reef::RefPtr<Bubble>& bubble : grid->getAllBubbles()) {
            bubble->attachToNode(bubbleBatch.get(), Z_BOARD_BUBBLE);
        }
    }
    onLevelDataReady();
}

void BubbleLayer::cleanup() {
    // The shooter layer goes away with this layer; nothing may call back into it any more.
    gameLayer = nullptr;
    reef::Layer::cleanup();
}

// ---------------------------------------------------------------- flight

void BubbleLayer::shoot(Bubble* bubble) {
    // Shots are refused once the level is decided, so a late shot can't change the outcome.
    if (bubble == nullptr || levelCleared || levelFailed || !grid) {
        return;
    }
    // Counted before the onShoot hook runs, so the hook and the later swaysOnQuietLanding test
    // both see a number that includes this shot.
    ++shootCount;
    onShoot();
    shooting = true;
    flyingBubbles.emplace_back(bubble);
    if (bubbleBatch) {
        bubble->attachToNode(bubbleBatch.get(), Z_BOARD_BUBBLE);
    }
    // The muzzle is given on screen; the flight runs in layer coordinates.
    bubble->setPosition(bubble->getPositionX(), bubble->getPositionY() + boardOffset);
    // The trail copies the sprite's position, so it is started after the bubble has been shifted.
    // With a boardOffset of 40, a muzzle at y 100 on screen becomes y 140 in the layer.
    starBubbleTrack(bubble);
}

// Works out a shot's path without touching the flight list or the grid, and gives an empty path
// when there is no board. ShotTracer also supplies the contact test and the landing cell for real
// flights, so a change to its rules affects both the prediction and the flight.
ShotPath BubbleLayer::traceShot(BubbleTypes type, reef::Vec2 muzzle, float ratio,
                                bool withOutcome) const {
    if (!grid) {
        return ShotPath();
    }
    ShotTracer::Setup setup;
    setup.type = type;
    setup.muzzle = muzzle;
    setup.ratio = ratio;
    setup.boardOffset = boardOffset;
    setup.screenBottom = screenBottom();
    // Must agree with detectFallDown, which ends a laser's flight at its bounce under the same
    // condition; otherwise the predicted path would differ from the flown one.
    setup.laserEndsAtBounce = handlesSpecial(BUBBLE_LASER);
    setup.withOutcome = withOutcome;
    return ShotTracer::trace(*grid, setup);
}

// Flights stand still while a prop effect holds propsBusy or the game is paused. The bubbles stay
// in the list and go on from where they were once both are over.
bool BubbleLayer::beforeFlights(float) {
    return !flyingBubbles.empty() && !propsBusy && !(gameLayer && gameLayer->isPaused());
}

void BubbleLayer::collision(float dt) {
    if (!beforeFlights(dt)) {
        return;
    }
    // A copy: landings may end flights, but the list changes only after the loop.
    const BubbleList flying = flyingBubbles;
    for (const reef::RefPtr<Bubble>& bubble : flying) {
        // Each frame updates a bubble twice and tests it after each update, so contact is checked
        // at a point in between and not just at the frame's end.
        for (int subStep = 0; subStep < 2; ++subStep) {
            bubble->update(dt, boardOffset, grid.get());
            handleBubbleTrack(bubble.get());
            // Falling out is tested before contact: a bubble whose flight has ended here must not
            // go on to be landed on the grid.
            if (detectFallDown(bubble.get())) {
                break;
            }
            detectCollision(bubble.get());
            if (bubble->isLanded()) {
                break;
            }
        }
    }
    // The set is moved out and then cleared, since a moved-from container has no guaranteed
    // content. The local set also keeps the bubbles alive while placeGird takes them off the
    // flight list.
    const BubbleSet finished = std::move(finishedBubbles);
    finishedBubbles.clear();
    for (const reef::RefPtr<Bubble>& bubble : finished) {
        placeGird(bubble.get());
    }
}

// Despite its name it just takes the bubble off the flight list; detectCollision has already put a
// landed one into the grid. A bubble that is not in the list is ignored.
void BubbleLayer::placeGird(Bubble* bubble) {
    const auto found = std::find(flyingBubbles.begin(), flyingBubbles.end(), bubble);
    if (found != flyingBubbles.end()) {
        flyingBubbles.erase(found);
    }
}

// Ends flights that don't land: a bubble that drops to the screen's bottom, or a laser that has
// bounced. Returning true tells collision to stop stepping this bubble. A miss ends the combo, and
// judgeMoveDown still runs for it.
bool BubbleLayer::detectFallDown(Bubble* bubble) {
    bool ended = false;
    if (bubble->getPositionY() <= screenBottom()) {
        stopBubbleTrack(bubble);
        combCount = 0;
        judgeMoveDown();
        ended = true;
    }
    if (handlesSpecial(BUBBLE_LASER) && bubble->getType() == BUBBLE_LASER && bubble->isBounced()) {
        // A laser gathers its hits in jumpBubbles over many frames, and they are scored and
        // removed here in one go. If it hit nothing, the shot counts as a miss.
        if (!jumpBubbles.empty()) {
            // Set before the resolution, which reads it to leave out the usual clearing sound; the
            // laser has already sounded at each touch.
            specialSoundPlayed = true;
            handleCollisionBubbles(false);
        } else {
            combCount = 0;
            judgeMoveDown();
        }
        stopBubbleTrack(bubble);
        ended = true;
    }
    if (!ended) {
        return false;
    }
    // The bubble is just noted here. collision takes it off the flight list after its loop.
    finishedBubbles.emplace(bubble);
    if (bubbleBatch) {
        bubble->removeFromNode(bubbleBatch.get(), true);
    }
    return true;
}

// Picks the trail for a bubble's type. Start, update and stop all go through this one choice, so
// they act on the same system as long as the type and the trail members don't change in flight.
reef::ParticleSystem* BubbleLayer::trackOf(const Bubble* bubble) const {
    if (bubble->getType() == BUBBLE_BOMB && bombTrack) {
        return bombTrack.get();
    }
    if (bubble->getType() == BUBBLE_LASER && laserTrack) {
        return laserTrack.get();
    }
    return track.get();
}

void BubbleLayer::starBubbleTrack(Bubble* bubble) {
    if (reef::ParticleSystem* trail = trackOf(bubble); trail && bubble->getSprite()) {
        trail->setPosition(bubble->getSprite()->getPosition());
        trail->resetSystem();
    }
}

void BubbleLayer::handleBubbleTrack(Bubble* bubble) {
    if (reef::ParticleSystem* trail = trackOf(bubble); trail && bubble->getSprite()) {
        trail->setPosition(bubble->getSprite()->getPosition());
    }
}

void BubbleLayer::stopBubbleTrack(Bubble* bubble) {
    if (reef::ParticleSystem* trail = trackOf(bubble)) {
        trail->stopSystem();
    }
}

// ---------------------------------------------------------------- landing

void BubbleLayer::detectCollision(Bubble* bubble) {
    // A laser never reaches the landing code below on a board that handles it, since the call
    // returns true for every laser, touching or not. Where the board doesn't list it, it lands
    // like any other bubble.
    if (handlesSpecial(BUBBLE_LASER) && handleImmediateSpecialBubble(bubble)) {
        return;
    }
    // Read while the bubble is still outside the grid. The same list serves the contact test and,
    // after landing, the hook for special neighbours.
    const BubbleList neighbours = bubble->getNeighborBubbles(grid.get());
    if (!ShotTracer::touchesBoard(*bubble, neighbours)) {
        return;
    }
    // This flag stops the second sub-step in collision, so the bubble can't be landed twice in one
    // frame.
    bubble->setLanded(true);
    finishedBubbles.emplace(bubble);
    stopBubbleTrack(bubble);

    // The order matters: the cell is chosen first, the grid then takes the bubble in, and last the
    // bubble is moved onto its place there.
    ShotTracer::chooseLandingCell(*grid, *bubble);
    grid->add(bubble);
    bubble->moveToGrid(grid->getGridMode());

    handleSpecialBubble(neighbours);
    // A bomb or a colour bubble resolves itself completely, so the search for a matching group
    // below must not run after it.
    if (handleSpecialBubble(bubble)) {
        return;
    }
    // The starting bubble is marked by hand before the search spreads from it. The marks are
    // cleared right afterwards, so that the next search starts with none.
    bubble->setJumpVisited(true);
    grid->checkJump(bubble, jumpBubbles);
    grid->resetCheckJumpBubbles();
    if (jumpBubbles.size() >= CLUSTER_MIN) {
        // A prop that returns true has taken over the resolution, as thunder does until its effect
        // ends. With false, the group is resolved right here.
        if (boardRules().hasPropsStep && handleBubbleProps()) {
            return;
        }
        handleCollisionBubbles(true);
        return;
    }
    quietLanding(bubble);
}

// Called on every landing with the bubbles that were touched; at this level it does nothing.
void BubbleLayer::handleSpecialBubble(const BubbleList&) {}

// The board's rules decide which special types have an effect. A type that is not listed there
// behaves as an ordinary bubble throughout the flight and landing code.
bool BubbleLayer::handlesSpecial(BubbleTypes type) const {
    const std::vector<BubbleTypes>& specials = boardRules().specials;
    return std::find(specials.begin(), specials.end(), type) != specials.end();
}

// With a down count of 5, the neighbours still sway at a shootCount of 4 but not at 5, unless the
// rules ask for it always.
bool BubbleLayer::swaysOnQuietLanding() const {
    return boardRules().alwaysSways || shootCount < grid->getDownCount();
}

// Ends a landing whose group was too small to burst: the combo is lost and the group flashes.
// jumpBubbles must be emptied here, or its members would be carried into the next landing.
void BubbleLayer::quietLanding(Bubble* bubble) {
    combCount = 0;
    for (const reef::RefPtr<Bubble>& member : jumpBubbles) {
        flashBubble(member.get());
    }
    jumpBubbles.clear();
    if (swaysOnQuietLanding()) {
        bubble->strikeNeighborBubbles(grid.get());
    }
    // Tested at the board's present offset, before judgeMoveDown runs.
    judgeGameStatusWithBubble(bubble);
    judgeMoveDown();
    AudioManager::playFixBubble();
}

void BubbleLayer::flashBubble(Bubble* bubble) {
    reef::Sprite* sprite = bubble->getSprite();
    if (sprite == nullptr) {
        return;
    }
    reef::Sprite* flash = reef::Sprite::createWithSpriteFrameName("bubble_fixed_001.png");
    reef::Animation* animation = reef::AnimationCache::getInstance().getAnimation(ANIMATION_FIXED);
    // If the picture or the animation is missing, the flash is skipped but the burst below still
    // plays. The callback at the end of the sequence takes the flash off the bubble again.
    if (flash && animation) {
        flash->setPosition(spriteCentre());
        sprite->addChild(flash);
        flash->runAction(reef::Sequence::create(reef::Animate::create(animation),
                                                reef::CallFuncN::create(reef::bindMember(
                                                    this, &BubbleLayer::bubbleFllowerMoveFinished)),
                                                nullptr));
    }
    addBurst(BURST_FIX, Z_FIX_BURST, sprite->getPosition());
}

// ---------------------------------------------------------------- special bubbles

bool BubbleLayer::handleImmediateSpecialBubble(Bubble* laser) {
    if (laser->getType() != BUBBLE_LASER) {
        return false;
    }
    // Passing jumpBubbles along gives the tracer the bubbles already hit in earlier steps. Bubbles
    // hit now join that set but stay in the grid until detectFallDown resolves it.
    for (const reef::RefPtr<Bubble>& touched :
         ShotTracer::brushedByLaser(*grid, *laser, jumpBubbles)) {
        jumpBubbles.insert(touched);
        // Bubbles are knocked away from the laser: one to its left jumps left, and one to its
        // right or at exactly the same x jumps right.
        const float side =
            touched->getPositionX() < laser->getPositionX() ? -LASER_KNOCK_X : LASER_KNOCK_X;
        touched->runActionAndProps(
            reef::JumpBy::create(LASER_KNOCK_TIME, reef::Vec2(side, 0), LASER_KNOCK_HEIGHT, 1));
        AudioManager::playLaser();
    }
    return true;
}

// Returns true when the landing has been dealt with in full. A listed type with no case here, such
// as the laser, gives false and is treated as a normal landing.
bool BubbleLayer::handleSpecialBubble(Bubble* bubble) {
    const BubbleTypes type = bubble->getType();
    if (!handlesSpecial(type)) {
        return false;
    }
    if (type == BUBBLE_BOMB) {
        return handleBomb(bubble);
    }
    if (type == BUBBLE_COLOR) {
        return handleColorBubble(bubble);
    }
    return false;
}

bool BubbleLayer::handleBomb(Bubble* bomb) {
    if (bombTrack) {
        bombTrack->stopSystem();
    }
    jumpBubbles.clear();
    // Takes the neighbours and their neighbours in turn; the set drops those reached twice. The
    // bomb is in the grid by now and so turns up as a neighbour of its neighbours, which is why it
    // is erased afterwards. If A touches the bomb and B, the set grows to A, the bomb and B, and
    // ends as A and B.
    for (const reef::RefPtr<Bubble>& near : bomb->getNeighborBubbles(grid.get())) {
        jumpBubbles.insert(near);
        for (const reef::RefPtr<Bubble>& second : near->getNeighborBubbles(grid.get())) {
            jumpBubbles.insert(second);
        }
    }
    jumpBubbles.erase(reef::RefPtr<Bubble>(bomb));
    if (bubbleBatch) {
        bomb->removeFromNode(bubbleBatch.get(), true);
    }
    // The bomb is taken out of the grid here because it is no longer in jumpBubbles, so the
    // resolution would not remove it. It earns no points of its own for the same reason.
    grid->removeBubbleExclude(bomb);
    grid->remove(bomb, true);
    if (bomb->getSprite()) {
        addBurst(BURST_BOMB, Z_EXPLOSION, bomb->getSprite()->getPosition());
    }
    AudioManager::playBomb();
    specialSoundPlayed = true;
    // A bomb that reaches nothing is treated like a miss: the combo ends and nothing is scored.
    // Otherwise the ring is left out, as the bomb has shown its own burst.
    if (!jumpBubbles.empty()) {
        handleCollisionBubbles(false);
    } else {
        combCount = 0;
        judgeMoveDown();
    }
    return true;
}

bool BubbleLayer::handleColorBubble(Bubble* colour) {
    if (track) {
        track->stopSystem();
    }
    jumpBubbles.clear();
    colour->setJumpVisited(true);
    grid->checkJumpByColorBubble(colour, jumpBubbles);
    grid->resetCheckJumpBubbles();
    // A single bubble of a colour touching the colour bubble stays; a group of two or more goes.
    std::map<BubbleTypes, int> counts;
    for (const reef::RefPtr<Bubble>& member : jumpBubbles) {
        ++counts[member->getType()];
    }
    // The counts are complete before the first erase and are not lowered during it. Two reds and
    // one blue give counts of 2 and 1, so just the blue is dropped, and the reds can't be reduced
    // to a single one on the way.
    for (auto it = jumpBubbles.begin(); it != jumpBubbles.end();) {
        it = counts[(*it)->getType()] == 1 ? jumpBubbles.erase(it) : std::next(it);
    }
    // Added after the filter, which would throw it out as the single bubble of its type. The set
    // therefore holds at least this bubble when it is resolved.
    jumpBubbles.emplace(colour);
    handleCollisionBubbles(true);
    return true;
}

// ---------------------------------------------------------------- props

bool BubbleLayer::handleBubbleProps() {
    // One prop at most takes effect per group: the first found in the set's order. Stars are
    // passed over because they are collected when their bubble is removed. The result tells
    // detectCollision whether to leave the resolution alone.
    reef::RefPtr<Bubble> prop;
    for (const reef::RefPtr<Bubble>& member : jumpBubbles) {
        if (member->getProps() != PROPS_NONE && member->getProps() != PROPS_STAR) {
            prop = member;
            break;
        }
    }
    if (!prop) {
        return false;
    }
    switch (prop->getProps()) {
        case PROPS_THUNDER:
            return thunder(prop.get());
        case PROPS_PUSH_UP:
            return pushUp(prop.get());
        case PROPS_DOUBLE_SCORE:
            return doubleScoreProp(prop.get());
        case PROPS_PULL_DOWN:
            return pullDown(prop.get());
        default:
            return false;
    }
}

// Swaps the matched group for the bubbles that findBubblesByType finds for the prop's type, and
// puts off their removal until the lightning has struck. propsBusy holds back flights meanwhile,
// so no other landing can change jumpBubbles before thunderFinished uses it.
bool BubbleLayer::thunder(Bubble* prop) {
    propsBusy = true;
    jumpBubbles.clear();
    grid->findBubblesByType(prop->getType(), jumpBubbles);
    std::vector<reef::Vec2> targets;
    for (const reef::RefPtr<Bubble>& member : jumpBubbles) {
        // The bolts start at the prop, so it is no target itself, but it remains in jumpBubbles
        // and is removed with the rest.
        if (member.get() != prop && member->getSprite()) {
            targets.push_back(member->getSprite()->getPosition());
        }
    }
    const reef::Vec2 from =
        prop->getSprite() ? prop->getSprite()->getPosition() : prop->getPosition();
    if (lightingLayer) {
        lightingLayer->setVisible(true);
        lightingLayer->strike(from, targets, reef::bindMember(this, &BubbleLayer::thunderFinished));
    } else {
        thunderFinished(nullptr);
    }
    AudioManager::playLighting();
    specialSoundPlayed = true;
    return true;
}

// Accepts null, which thunder passes when there is no lightning layer. The resolution that follows
// also clears propsBusy and lets flights go on.
void BubbleLayer::thunderFinished(reef::Node* node) {
    if (node) {
        node->setVisible(false);
    }
    if (propsEffectLayer) {
        propsEffectLayer->setVisible(false);
    }
    handleCollisionBubbles(true);
}

// Sends an effect from one point to another and calls the finishing method on arrival, or at once
// if there is no effect, so the board step is not lost. With the prop at y 750, the floor line at
// 100, an offset of 50 and a speed of 300, the trip covers 600 and takes 2 seconds.
void BubbleLayer::launchPropParticles(reef::ParticleSystem* effect, Bubble* prop, reef::Vec2 from,
                                      reef::Vec2 to, void (BubbleLayer::*finished)(reef::Node*)) {
    if (!effect) {
        (this->*finished)(nullptr);
        return;
    }
    // The particles cover the distance between the prop and the screen's floor line.
    const float seconds =
        std::fabs(prop->getPositionY() - static_cast<float>(Layout::BOUND_Y_MIN) - boardOffset) /
        PROP_PARTICLE_SPEED;
    effect->setPosition(from);
    effect->resetSystem();
    effect->runAction(
        reef::Sequence::create(reef::MoveTo::create(seconds, to),
                               reef::CallFuncN::create(reef::bindMember(this, finished)), nullptr));
}

bool BubbleLayer::pushUp(Bubble* prop) {
    propsBusy = true;
    if (propsEffectLayer) {
        propsEffectLayer->setVisible(true);
    }
    goUp();
    const float x = static_cast<float>(Layout::HALF_WIDTH);
    launchPropParticles(pushUpEffect.get(), prop,
                        reef::Vec2(x, static_cast<float>(Layout::BOUND_Y_MIN)),
                        reef::Vec2(x, prop->getPositionY()), &BubbleLayer::pushUpFinished);
    AudioManager::playPushUp();
    specialSoundPlayed = true;
    // When the rules say true, the matched group stays in jumpBubbles and propsBusy stays set
    // while the effect runs; when false, detectCollision resolves the group straight away.
    return boardRules().resolvesAfterPushUp;
}

void BubbleLayer::pushUpFinished(reef::Node* node) {
    // The cast gives null both for a null node and for one that is no particle system, so the
    // direct call from launchPropParticles passes through here without harm.
    if (auto* particles = dynamic_cast<reef::ParticleSystem*>(node)) {
        particles->stopSystem();
    }
    if (propsEffectLayer) {
        propsEffectLayer->setVisible(false);
    }
    boardPushedUp();
}

// The flag must be set before this returns, because the false result makes detectCollision resolve
// the same group immediately. finishResolution clears the flag, so the doubling covers one
// resolution.
bool BubbleLayer::doubleScoreProp(Bubble* prop) {
    armDoubleScore();
    if (reef::Label* label = reef::Label::createWithBMFont(AssetsHelper::FONT_PROMPT, "x2")) {
        label->setPosition(prop->getSprite() ? prop->getSprite()->getPosition()
                                             : prop->getPosition());
        addChild(label, Z_PROMPT);
        showWord(label);
    }
    AudioManager::playDouble();
    return false;
}

void BubbleLayer::armDoubleScore() {
    doubleScore = true;
}

bool BubbleLayer::pullDown(Bubble* prop) {
    // Only the arcade board waits on this flag (its board step); the classical resolution that
    // follows at once clears it again.
    propsBusy = true;
    goDown();
    if (propsEffectLayer) {
        propsEffectLayer->setVisible(true);
    }
    const float x = static_cast<float>(Layout::HALF_WIDTH);
    launchPropParticles(pullDownEffect.get(), prop, reef::Vec2(x, prop->getPositionY()),
                        reef::Vec2(x, static_cast<float>(Layout::BOUND_Y_MIN)),
                        &BubbleLayer::pullDownFinished);
    // The group is resolved while the particles are still on their way; pullDownFinished reports
    // the end of the effect separately.
    return false;
}

void BubbleLayer::pullDownFinished(reef::Node* node) {
    if (auto* particles = dynamic_cast<reef::ParticleSystem*>(node)) {
        particles->stopSystem();
    }
    if (propsEffectLayer) {
        propsEffectLayer->setVisible(false);
    }
    boardPulledDown();
}

void BubbleLayer::goUp() {}

void BubbleLayer::goDown() {}

// ---------------------------------------------------------------- resolution

void BubbleLayer::handleCollisionBubbles(bool showRing) {
    // Scores and removes the bubbles in jumpBubbles, then those left without a hold, and hands
    // over one total. The sums run on through both groups, while the numbering that feeds the
    // score formulas starts again for the second.
    unsigned total = 0;
    int sumX = 0;
    int sumY = 0;
    int number = 0;
    // Removing a bubble changes the grid but not this set, so the loop stays valid, and the set's
    // references keep each bubble alive until it is cleared below.
    for (const reef::RefPtr<Bubble>& bubble : jumpBubbles) {
        addToSums(bubble.get(), sumX, sumY);
        const int score = countJumpScore(++number);
        total += static_cast<unsigned>(score);
        showScore(score,
                  bubble->getSprite() ? bubble->getSprite()->getPosition() : bubble->getPosition());
        removeJumpBubble(bubble.get());
    }
    const int removed = static_cast<int>(jumpBubbles.size());
    // The first resolution of a run finds combCount at 0 and earns no bonus. The third in a row
    // finds 2, is paid countCombScore(2), raises the count to 3 and reports 2 as the combo
    // reached.
    if (combCount > 0) {
        const unsigned bonus = countCombScore(combCount);
        showCombScore(static_cast<int>(bonus), reef::Vec2(static_cast<float>(Layout::HALF_WIDTH),
                                                          static_cast<float>(Layout::HALF_HEIGHT)));
        total += bonus;
    }
    ++combCount;
    grid->getStatisticsData()->setBestCombCount(combCount - 1);
    // The ring marks the middle of the matched bubbles alone, so it must be placed before the
    // falling ones join the sums. The division is in integers: a sum of 305 over 3 bubbles gives
    // 101. Requiring at least one bubble also avoids dividing by zero.
    if (showRing && explodingRing && removed > 0) {
        explodingRing->setPosition(static_cast<float>(sumX / removed),
                                   static_cast<float>(sumY / removed));
        explodingRing->resetSystem();
    }

    // Must come after the matched bubbles have left the grid, because their removal is what cuts
    // others loose.
    grid->checkFallBubbles(fallBubbles);
    number = 0;
    for (const reef::RefPtr<Bubble>& bubble : fallBubbles) {
        addToSums(bubble.get(), sumX, sumY);
        const int score = countFallScore(++number);
        total += static_cast<unsigned>(score);
        showScore(score,
                  bubble->getSprite() ? bubble->getSprite()->getPosition() : bubble->getPosition());
        removeFallBubble(bubble.get());
    }
    const int fallen = static_cast<int>(fallBubbles.size());
    grid->getStatisticsData()->addClearBubbleCount(removed + fallen);
    if (!specialSoundPlayed) {
        AudioManager::playClearBubbles();
    }
    const int all = removed + fallen;
    // By now the sums cover both groups, so the praise word sits at the middle of everything that
    // went, matched and fallen together.
    if ((sumX != 0 || sumY != 0) && all > 0) {
        showPraiseWord(all,
                       reef::Vec2(static_cast<float>(sumX / all), static_cast<float>(sumY / all)));
    }
    // Runs after the scores, the combo and the praise word have been queued, so all of them can be
    // placed with regard to one another.
    showPlacedWords();
    refreshAfterResolution();
    if (gameLayer) {
        // Doubling applies to the whole total, including the combo bonus and the fallen bubbles.
        gameLayer->addScore(doubleScore ? 2 * total : total);
    }
    // The groups are emptied before the hooks and the level test run, so a new landing starts from
    // empty sets.
    jumpBubbles.clear();
    fallBubbles.clear();
    risenBubbles.clear();
    afterResolution();
    // The move-down check goes before the level test, so the verdict takes in any change it makes
    // to the board. finishResolution comes last and keeps propsBusy and doubleScore in force until
    // then.
    judgeMoveDown();
    judgeLevel();
    finishResolution();
}

// The grid's colours are refreshed first, so the shooter checks its current and next bubble
// against the board as it now stands.
void BubbleLayer::refreshAfterResolution() {
    grid->refreshBubbleColors();
    if (gameLayer) {
        gameLayer->checkCurAndNextBubble();
    }
}

// Lets beforeFlights pass again and ends the doubling. A path that sets propsBusy and never gets
// here, or clears it some other way, would leave flights standing still.
void BubbleLayer::finishResolution() {
    propsBusy = false;
    doubleScore = false;
}

void BubbleLayer::collectStar(reef::Sprite* star) {
    if (gameLayer) {
        gameLayer->addStar(star);
    }
}

// The bubble leaves the grid at once, while its sprite stays on screen to play the explosion and
// is removed by the callback at the end. Game logic therefore does not wait for the animation.
void BubbleLayer::removeJumpBubble(Bubble* bubble) {
    if (reef::Sprite* sprite = bubble->getSprite()) {
        reef::Animation* animation =
            reef::AnimationCache::getInstance().getAnimation(ANIMATION_EXPLODE);
        // Without an animation, an empty delay takes its place, so the sequence still reaches the
        // callback that removes the sprite.
        sprite->runAction(reef::Sequence::create(
            animation ? static_cast<reef::ActionInterval*>(reef::Animate::create(animation))
                      : static_cast<reef::ActionInterval*>(reef::DelayTime::create(0.0f)),
            reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::bubbleMoveFinished)),
            nullptr));
    }
    if (reef::Sprite* propsSprite = bubble->getPropsSprite();
        propsSprite && bubble->getProps() != PROPS_NONE) {
        // The sprite stays alive through the bubble while it changes parents.
        if (propsSprite->getParent()) {
            propsSprite->removeFromParentAndCleanup(true);
        }
        if (bubble->getProps() == PROPS_STAR) {
            // This is the reverse of the shift in shoot: the star leaves the moving board for
            // screen coordinates. At a boardOffset of 40, a bubble at y 540 hands over its star at
            // y 500.
            propsSprite->setPosition(bubble->getPositionX(), bubble->getPositionY() - boardOffset);
            collectStar(propsSprite);
        }
    }
    clearBubbleChildren(bubble);
    grid->removeBubbleExclude(bubble);
    grid->remove(bubble, true);
}

// Works like removeJumpBubble, but the sprite drops straight down to the floor line. The move and
// the fade both last FALL_TIME, so it has vanished on arrival, when the callback takes it away.
void BubbleLayer::removeFallBubble(Bubble* bubble) {
    if (reef::Sprite* sprite = bubble->getSprite()) {
        const float floor = screenBottom() + static_cast<float>(Layout::BOUND_Y_MIN);
        sprite->runAction(reef::Spawn::create(
            reef::MoveTo::create(FALL_TIME, reef::Vec2(bubble->getPositionX(), floor)),
            reef::Sequence::create(
                reef::FadeOut::create(FALL_TIME),
                reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::bubbleMoveFinished)),
                nullptr),
            nullptr));
    }
    if (reef::Sprite* propsSprite = bubble->getPropsSprite();
        propsSprite && bubble->getProps() != PROPS_NONE) {
        if (bubble->getProps() == PROPS_STAR && boardRules().keepsFallingStar) {
            // A falling star is not collected: it spins away where it was.
            propsSprite->runAction(reef::Sequence::create(
                reef::Spawn::create(reef::FadeOut::create(FALL_TIME),
                                    reef::RotateBy::create(FALL_TIME, 360.0f), nullptr),
                reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::bubbleMoveFinished)),
                nullptr));
        } else if (propsSprite->getParent()) {
            propsSprite->removeFromParentAndCleanup(true);
        }
    }
    clearBubbleChildren(bubble);
    grid->removeBubbleExclude(bubble);
    grid->remove(bubble, true);
}

// The label is just queued here; it joins the layer in showPlacedWords, once all words of the
// resolution are known.
void BubbleLayer::showScore(const int& score, reef::Vec2 position) {
    const auto points = static_cast<unsigned>(score);
    if (reef::Label* label = reef::Label::createWithBMFont(AssetsHelper::FONT_SCORE,
                                                           WordPlacer::scoreText(points))) {
        label->setPosition(position);
        boardWords.addScore(label, Z_SCORE, points);
    }
}

void BubbleLayer::showPlacedWords() {
    // The part of the board the player sees, in this layer's space, kept a board step above
    // the dead line: a word lives on while the board moves on down.
    const reef::Vec2 at = getPosition();
    const float bottom = static_cast<float>(Layout::BOUND_Y_MIN + Layout::ROW_GAP);
    // Subtracting the layer's position turns screen coordinates into layer ones: with the layer at
    // y -40, a screen height of 200 becomes 240. Width and height are differences and need no
    // shift.
    const reef::Rect area(static_cast<float>(Layout::BOUND_X_MIN) - at.x, bottom - at.y,
                          static_cast<float>(Layout::BOUND_X_MAX - Layout::BOUND_X_MIN),
                          static_cast<float>(Layout::BOUND_Y_MAX) - bottom);
    for (const WordPlacer::Placed& word : boardWords.place(area)) {
        // The word must be a child of this layer before showWord runs, since spriteMoveFinished
        // removes only nodes whose parent is this layer.
        addChild(word.node.get(), word.z);
        showWord(word.node.get());
    }
}

void BubbleLayer::showCombScore(const int& score, reef::Vec2 position) {
    const std::string word = TextFactory::sharedInstance()->get("combo_label");
    char text[128];
    // Called before combCount is raised, so the number shown is the one the bonus was computed
    // from. snprintf cuts a long translated label to fit the buffer instead of writing past it.
    std::snprintf(text, sizeof text, " %s\n x%d \n %u", word.c_str(), combCount,
                  static_cast<unsigned>(score));
    const std::string font =
        AssetsHelper::isChinese() ? AssetsHelper::FONT_COMB_CN : AssetsHelper::FONT_COMB;
    if (reef::Label* label = reef::Label::createWithBMFont(font, text)) {
        label->setPosition(position);
        boardWords.addWord(label, Z_COMBO);
    }
}

void BubbleLayer::showPraiseWord(const int& count, reef::Vec2 position) {
    // Small groups get no word, so the position is used only from PRAISE_MIN_COUNT bubbles
    // upwards.
    if (count < SpriteFactory::PRAISE_MIN_COUNT) {
        return;
    }
    if (reef::Sprite* word = SpriteFactory::productPraiseWord(count)) {
        word->setPosition(position);
        boardWords.addWord(word, Z_PRAISE);
    }
}

// Three actions run side by side: the fade, a swell that returns to the starting size, and a rise.
// The rise starts from the node's present position, so the position must be set before this call.
// The end of the fade removes the node, whatever the other two are doing.
void BubbleLayer::showWord(reef::Node* node) {
    // A word appears out of nothing, so the fade in starts from transparent.
    node->setOpacity(0);
    node->runAction(reef::Sequence::create(
        reef::FadeIn::create(WORD_FADE_IN), reef::FadeOut::create(WORD_FADE_OUT),
        reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::spriteMoveFinished)),
        nullptr));
    reef::ScaleBy* swell = reef::ScaleBy::create(WORD_SWELL_TIME, WORD_SWELL);
    node->runAction(reef::Sequence::create(swell, swell->reverse(), nullptr));
    const reef::Vec2 at = node->getPosition();
    node->runAction(reef::MoveTo::create(WORD_RISE_TIME, reef::Vec2(at.x, at.y + WORD_RISE)));
}

// Works for any parent, since bubble sprites may hang in the batch node and not directly in this
// layer. A node that has already been detached is left alone.
void BubbleLayer::bubbleMoveFinished(reef::Node* node) {
    if (node && node->getParent()) {
        node->removeFromParentAndCleanup(true);
    }
}

void BubbleLayer::spriteMoveFinished(reef::Node* node) {
    if (node && node->getParent() == this) {
        removeChild(node, true);
    }
}

// Removes the short-lived flash or glow from the bubble sprite it was added to; the bubble itself
// is not affected.
void BubbleLayer::bubbleFllowerMoveFinished(reef::Node* node) {
    if (node) {
        node->removeFromParent();
    }
}

// ---------------------------------------------------------------- level tests and board steps

bool BubbleLayer::isLevelWon() const {
    // A board that was empty from the start (its level file is missing or broken) was not
    // cleared by the player and must not count as a won level.
    return grid->isEmpty() && !startedEmpty;
}

void BubbleLayer::judgeGameStatusWithBubble(Bubble* bubble) {
    // A verdict is final: once either flag is set, neither this test nor judgeLevel changes it.
    if (levelCleared || levelFailed) {
        return;
    }
    // A cleared board is tested first and wins over the line test. Otherwise the lower edge of the
    // landed bubble counts, in screen terms: y 300 with a radius of 20 and an offset of 40 gives
    // 240, and a line at 240 already means failure.
    if (isLevelWon()) {
        levelCleared = true;
    } else if (bubble->getPositionY() - static_cast<float>(Layout::BUBBLE_R) - boardOffset <=
               static_cast<float>(Layout::MIN_SHOOTER_LINE_Y)) {
        levelFailed = true;
    }
}

// Tests the whole board, unlike judgeGameStatusWithBubble, which looks at the one bubble that has
// just landed. Removals and board moves have no single bubble to test.
void BubbleLayer::judgeLevel() {
    if (levelCleared || levelFailed || !grid) {
        return;
    }
    if (isLevelWon()) {
        levelCleared = true;
    } else if (grid->landDeadLine(boardOffset)) {
        levelFailed = true;
    }
}

void BubbleLayer::judge(float) {
    unschedule(KEY_JUDGE);
    judgeLevel();
}

// Puts the level test off by JUDGE_DELAY. The shared key lets judge unschedule exactly this timer.
void BubbleLayer::scheduleJudge() {
    scheduleOnce(reef::bindMember(this, &BubbleLayer::judge), JUDGE_DELAY, KEY_JUDGE);
}

// Announces a coming board step with sound, particles and blinking. The blinking repeats until
// stopBlink is called.
void BubbleLayer::showStepWarning() {
    if (stoneDown) {
        stoneDown->setPosition(static_cast<float>(Layout::HALF_WIDTH),
                               static_cast<float>(Layout::BOUND_Y_MAX));
    }
    AudioManager::playPressure();
    if (stoneDown) {
        stoneDown->resetSystem();
    }
    schedule(reef::bindMember(this, &BubbleLayer::blink), BLINK_INTERVAL, KEY_BLINK);
}

void BubbleLayer::stopBlink() {
    unschedule(KEY_BLINK);
}

// Asks the scheduler itself, so there is no separate flag that could drift from the timer's real
// state.
bool BubbleLayer::isBlinking() const {
    return isScheduled(KEY_BLINK);
}

// Each move is followed by its reverse, so the shaken node ends where it began. One round holds
// four moves, and the whole shake lasts 4 times SHAKE_TIME times SHAKE_REPEATS. The caller has to
// run the returned action.
reef::ActionInterval* BubbleLayer::createShake(float distance) const {
    reef::MoveBy* left = reef::MoveBy::create(SHAKE_TIME, reef::Vec2(-distance, 0));
    reef::MoveBy* right = reef::MoveBy::create(SHAKE_TIME, reef::Vec2(distance, 0));
    return reef::Repeat::create(
        reef::Sequence::create(left, left->reverse(), right, right->reverse(), nullptr),
        SHAKE_REPEATS);
}

void BubbleLayer::blink(float) {
    blinkAllBubbles();
}

// Sends a glow across the board from column 0: column 3 starts after three times
// BLINK_COLUMN_DELAY, and all rows of a column start together. It reads the grid directly, so a
// board must have been set.
void BubbleLayer::blinkAllBubbles() {
    for (int column = 0; column < Layout::LONG_COL_NUM; ++column) {
        for (int row = 0; row < Layout::ROW_NUM; ++row) {
            Bubble* bubble = grid->get(Bubble::gridIndex(column, row));
            if (bubble == nullptr || bubble->getSprite() == nullptr) {
                continue;
            }
            bubble->getSprite()->runAction(reef::Sequence::create(
                reef::DelayTime::create(static_cast<float>(column) * BLINK_COLUMN_DELAY),
                reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::blinkCallback)),
                nullptr));
        }
    }
}

// Receives the bubble's sprite when its column's delay is over. The glow is made at that moment,
// added to the sprite and taken off again when its animation ends.
void BubbleLayer::blinkCallback(reef::Node* sprite) {
    reef::Sprite* glow = reef::Sprite::createWithSpriteFrameName("bubble_blink_001.png");
    reef::Animation* animation = reef::AnimationCache::getInstance().getAnimation(ANIMATION_BLINK);
    if (!glow || !animation) {
        return;
    }
    glow->setPosition(spriteCentre());
    sprite->addChild(glow);
    glow->runAction(reef::Sequence::create(
        reef::Animate::create(animation),
        reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::bubbleFllowerMoveFinished)),
        nullptr));
}

// Frost climbs from the bottom of the board. With getRealRow at 9, row 9 is covered at once and
// row 6 after three times frozenStepTime.
void BubbleLayer::frozenAllBubbles() {
    if (!grid) {
        return;
    }
    const int lowest = grid->getRealRow();
    for (int row = Layout::ROW_NUM - 1; row >= 0; --row) {
        for (int column = 0; column < Layout::LONG_COL_NUM; ++column) {
            Bubble* bubble = grid->get(Bubble::gridIndex(column, row));
            if (bubble == nullptr || bubble->getSprite() == nullptr) {
                continue;
            }
            bubble->getSprite()->runAction(reef::Sequence::create(
                reef::DelayTime::create(static_cast<float>(lowest - row) *
                                        boardRules().frozenStepTime),
                reef::CallFuncN::create(reef::bindMember(this, &BubbleLayer::frozenCallback)),
                nullptr));
        }
    }
}

// Unlike the glow, the frost has no action to remove it, so it stays for as long as the bubble's
// sprite does.
void BubbleLayer::frozenCallback(reef::Node* sprite) {
    if (reef::Sprite* frost = reef::Sprite::createWithSpriteFrameName("frozen.png")) {
        frost->setPosition(spriteCentre());
        sprite->addChild(frost);
    }
}

void BubbleLayer::save() {}
