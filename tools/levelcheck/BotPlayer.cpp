/*
 * Plays whole levels through the real screens by stepping the director and sending touches to the
 * headless backend. playLevel and playArcadeRun open a screen, wait until it is playing and hand
 * it to playScreen, which calls shoot whenever the board is ready. Each shot watches the creatures
 * for a frame, asks ShotPlanner for an aim, swaps bubbles if told to, and drags and releases. Time
 * passes only through frames(), so frameCount gives the length of the game. begin must come first
 * in each game, since it sets the mode, the seeds and that counter.
 */
#include "tools/levelcheck/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/GameLayer.h"
#include "game/modes/GameScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/play/BubbleLayer.h"
#include "tools/levelcheck/ShotPlanner.h"

namespace {
constexpr double FRAMES_PER_SECOND = 60.0;
// Touch points keep this far inside the screen's edges.
constexpr float EDGE = 2.0f;
// The player's draws are a stream of the game's seed of their own.
constexpr std::uint64_t HAND_STREAM = 0x48414E44;
constexpr double TWO_PI = 6.283185307179586;
}  // namespace

BotPlayer::BotPlayer(reef::HeadlessBackend& headless, const PlayerModel& player)
    : backend(headless), model(player) {}

// The bubbles and the hand draw from separate generators, so a model that uses more random numbers
// for its aim does not change which bubbles the game deals.
void BotPlayer::begin(GameModes gameMode, int level, unsigned seed) {
    mode = gameMode;
    GameUtils::seed(seedFor(mode, level, seed));
    hand = reef::Random::stream(seedFor(mode, level, seed), HAND_STREAM);
    frameCount = 0;
}

// Unsigned arithmetic wraps for large seeds, which is well defined. For one seed, modes stay apart
// as long as level numbers are below 7919.
unsigned BotPlayer::seedFor(GameModes mode, int level, unsigned seed) {
    // Every level and seed draws its own bubbles, whatever was played before it.
    return seed * 1000003u + static_cast<unsigned>(mode) * 7919u + static_cast<unsigned>(level);
}

// Finds the game screen among the direct children of the running scene. Null means that no scene
// runs or that the one shown holds no game.
GameScene* BotPlayer::screen() {
    reef::Scene* scene = reef::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (reef::Node* child : scene->getChildren()) {
        if (auto* shown = dynamic_cast<GameScene*>(child)) {
            return shown;
        }
    }
    return nullptr;
}

void BotPlayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        reef::Director::getInstance().stepFrame();
    }
    frameCount += count;
}

// `previous` keeps the outgoing screen, which may still be playing, from being taken for the new
// one; null accepts whichever screen is shown. The test comes before the step, so a screen that is
// already playing costs no frame.
bool BotPlayer::waitForScreen(const GameScene* previous) {
    for (int i = 0; i < WAIT_LIMIT; ++i) {
        const GameScene* shown = screen();
        if (shown != nullptr && shown != previous &&
            shown->getState() == GameScene::STATE_PLAYING) {
            return true;
        }
        frames(1);
    }
    return false;
}

// True only when a touch can start a new shot: a bubble is loaded, nothing is swapping, shooting,
// flying or busy with props, and the level is still undecided.
bool BotPlayer::isReady(const GameLayer& game) {
    const BubbleLayer* board = game.getBubbleLayer();
    return board != nullptr && game.getCurrentBubble() != nullptr && !game.isSwitching() &&
           !board->isShooting() && board->getFlyingCount() == 0 && !board->isPropsBusy() &&
           !game.isLevelCleared() && !game.isLevelFailed();
}

GameResult BotPlayer::playLevel(GameModes levelMode, int level, unsigned seed) {
    begin(levelMode, level, seed);
    GameResult result;
    result.model = model.name;
    result.mode = mode;
    result.level = level;
    result.seed = seed;
    // The level is opened as the level select opens it: stored as the current one, unlocked.
    if (mode == MODE_CLASSICAL) {
        GameConfig::setClassicalSeasonMaxLevel(level);
        GameConfig::setClassicalCurrentLevel(level);
    } else {
        GameConfig::setPuzzleSeasonMaxLevel(level);
        Config::setCurrentLevel(level);
    }
    // Must be read before the replacement, or waitForScreen could not tell the old screen from the
    // new one.
    const GameScene* before = screen();
    SceneRouter::replace(mode == MODE_CLASSICAL ? ClassicalScene::scene() : PuzzleScene::scene(),
                         0);
    // If the level never starts playing, the result goes back with only its model, mode, level and
    // seed filled in.
    if (!waitForScreen(before)) {
        return result;
    }
    playScreen(LEVEL_SHOT_LIMIT, result);
    // Asked for again because playing may have ended with another screen or none. A level that ran
    // out of shots is still in the playing state here, so it does not count as won.
    if (GameScene* shown = screen()) {
        result.won = shown->getState() == GameScene::STATE_CLEARED;
        result.score = shown->getGameLayer()->getScore();
        result.stars = shown->getGameLayer()->getStarCount();
    }
    result.seconds = static_cast<double>(frameCount) / FRAMES_PER_SECOND;
    return result;
}

GameResult BotPlayer::playArcadeRun(unsigned seed) {
    begin(MODE_ARCADE, 0, seed);
    GameResult result;
    result.model = model.name;
    result.mode = MODE_ARCADE;
    result.seed = seed;
    ArcadeSessionManager::sharedArcadeSessionManager()->clear();
    ArcadeSessionManager::sharedArcadeSessionManager()->reset();
    const GameScene* before = screen();
    SceneRouter::replace(ArcadeScene::scene(), 0);
    while (waitForScreen(before)) {
        before = screen();
        result.level = before->getLevel();
        // The shots add up in `result` across screens, so RUN_SHOT_LIMIT bounds the whole run and
        // not each level.
        playScreen(RUN_SHOT_LIMIT, result);
        // A cleared level shows its level up, then the next level's screen takes over; the
        // last one shows the cleared run instead.
        for (int i = 0; i < WAIT_LIMIT && screen() == before &&
                        (before->getState() == GameScene::STATE_PLAYING ||
                         before->getState() == GameScene::STATE_LEVEL_UP);
             ++i) {
            frames(1);
        }
        // The same screen in the cleared state means the run is complete; the same screen in
        // another state means it was lost or stuck. A different screen means the level was passed.
        // A run lost on level 4 therefore ends with level 4 and reached 3.
        const GameScene* shown = screen();
        if (shown == before && shown->getState() == GameScene::STATE_CLEARED) {
            result.won = true;
            result.reached = result.level;
            break;
        }
        if (shown == before) {
            break;
        }
        result.reached = result.level;
        // The next level's screen is already shown.
        before = nullptr;
    }
    // Read before the session is cleared below.
    result.score = ArcadeSessionManager::sharedArcadeSessionManager()->getScore();
    result.seconds = static_cast<double>(frameCount) / FRAMES_PER_SECOND;
    ArcadeSessionManager::sharedArcadeSessionManager()->clear();
    return result;
}

void BotPlayer::playScreen(int limit, GameResult& result) {
    GameScene* shown = screen();
    int idle = 0;
    // `idle` counts the frames waited since the last shot, so a board that never becomes ready
    // ends the loop after WAIT_LIMIT frames.
    while (shown != nullptr && shown == screen() && shown->getState() == GameScene::STATE_PLAYING &&
           result.shots < limit && idle < WAIT_LIMIT) {
        GameLayer* game = shown->getGameLayer();
        if (!isReady(*game)) {
            frames(1);
            ++idle;
            continue;
        }
        idle = 0;
        shoot(*game);
        // Counted even when shoot returns without firing, so the limit bounds the attempts too.
        ++result.shots;
        frames(model.aimFrames);
    }
}

// Compares sprite positions across one frame: a move of 2 units gives a velocity of 120 per
// second. The frame is stepped for every model, but one that does not foresee creatures gets them
// with zero velocity.
std::vector<CreatureMotion> BotPlayer::watchCreatures(const GameLayer& game) {
    std::vector<CreatureMotion> creatures;
    std::vector<reef::Vec2> before;
    for (const reef::RefPtr<Animal>& animal : game.getGrid()->getAnimals()) {
        if (animal->getSprite() != nullptr) {
            // An egg steps the puzzle and arcade boards down; the classical board does not step.
            const bool trap = mode != MODE_CLASSICAL && animal->getType() == ANIMAL_TORTOISE_EGG;
            creatures.push_back(CreatureMotion{animal->getSprite(), reef::Vec2(), trap});
            before.push_back(animal->getSprite()->getPosition());
        }
    }
    frames(1);
    if (!model.foreseesCreatures) {
        return creatures;
    }
    for (size_t i = 0; i < creatures.size(); ++i) {
        creatures[i].velocity = (creatures[i].sprite->getPosition() - before[i]) *
                                static_cast<float>(FRAMES_PER_SECOND);
    }
    return creatures;
}

void BotPlayer::shoot(GameLayer& game) {
    // A glance at the creatures first: which way and how fast each one walks.
    const std::vector<CreatureMotion> creatures = watchCreatures(game);
    // Watching took a frame, and the board may have changed in it.
    if (!isReady(game)) {
        return;
    }
    const Bubble* next = game.getNextBubble();
    const ShotChoice choice =
        ShotPlanner(mode, model)
            .choose(*game.getBubbleLayer(), game.getCurrentBubble()->getPosition(),
                    game.getCurrentBubble()->getType(),
                    next != nullptr ? next->getType() : BUBBLE_NONE, creatures, hand);
    // A swap changes the loaded bubble and takes frames, so readiness is tested again and the
    // muzzle is read only afterwards.
    if (choice.swap) {
        swap(game);
        if (!isReady(game)) {
            return;
        }
    }
    // A press above the gun, a drag out to the aim and the release there.
    const reef::Vec2 muzzle = game.getCurrentBubble()->getPosition();
    const reef::Vec2 target = aimPoint(muzzle, release(choice.ratio));
    const reef::Vec2 press = aimPoint(muzzle, 0.0f);
    // Each touch event gets a frame of its own, so the game sees a press, a drag by way of the
    // midpoint and a release as separate steps.
    backend.touchDown(press.x, press.y);
    frames(1);
    backend.touchMove((press.x + target.x) / 2, (press.y + target.y) / 2);
    frames(1);
    backend.touchMove(target.x, target.y);
    frames(1);
    backend.touchUp(target.x, target.y);
    frames(1);
}

float BotPlayer::release(float ratio) {
    if (model.aimErrorDegrees <= 0) {
        return ratio;
    }
    // A normal draw from two uniform ones (Box and Muller); 1 - unit() is never 0.
    const double radius = std::sqrt(-2.0 * std::log(1.0 - hand.unit()));
    const double normal = radius * std::cos(TWO_PI * hand.unit());
    // The error is added in degrees and then turned back into a ratio, because equal steps in
    // ratio are not equal steps in angle. With an error of 2 degrees and a draw of 0.5, the shot
    // is off by 1 degree.
    return ShotPlanner::ratioOf(ShotPlanner::degreesOf(ratio) + model.aimErrorDegrees * normal);
}

void BotPlayer::swap(GameLayer& game) {
    const reef::Vec2 slot = game.getShooterBottom()->getPosition();
    backend.tap(slot.x, slot.y);
    // Gives the tap one frame to take effect before isSwitching is polled.
    frames(1);
    for (int i = 0; i < WAIT_LIMIT && game.isSwitching(); ++i) {
        frames(1);
    }
}

// `ratio` is the sideways part of a unit direction, so 0.6 goes with 0.8 upwards. The reach is the
// shortest distance to the top or to the side aimed at: with 800 free above and 300 to the right,
// 800 / 0.8 = 1000 and 300 / 0.6 = 500, so the touch lands 300 across and 400 up. The lower bound
// on `up` avoids a division by zero for a level aim.
reef::Vec2 BotPlayer::aimPoint(reef::Vec2 muzzle, float ratio) {
    const float up = std::sqrt(std::max(0.0f, 1.0f - ratio * ratio));
    const float width = static_cast<float>(Layout::WIDTH);
    const float height = static_cast<float>(Layout::HEIGHT);
    float reach = (height - EDGE - muzzle.y) / std::max(up, 1e-3f);
    if (ratio > 0) {
        reach = std::min(reach, (width - EDGE - muzzle.x) / ratio);
    } else if (ratio < 0) {
        reach = std::min(reach, (muzzle.x - EDGE) / -ratio);
    }
    // Whole pixels, as a finger gives them.
    return reef::Vec2(std::round(muzzle.x + reach * ratio), std::round(muzzle.y + reach * up));
}
