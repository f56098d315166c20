/*
 * Runs a board layer without the shooter screen. The constructor builds the layer for the mode,
 * places it in a new scene, gives it the grid and this driver as its callback receiver, and starts
 * the scene. Firing hands a bubble to the layer, the step methods advance the Director's frames,
 * and points and stars come back through addScore and addStar.
 */
#include "game/play/BoardPlayDriver.h"

#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/play/ArcadeBubbleLayer.h"
#include "game/play/ClassicalBubbleLayer.h"
#include "game/play/PuzzleBubbleLayer.h"
#include "game/present/SpriteFactory.h"

namespace {
// Drawing order of the board layer in the shooter layer.
constexpr int Z_BOARD_LAYER = 5;
constexpr int Z_STARS = 15;

BubbleLayer* createLayer(GameModes mode) {
    switch (mode) {
        case MODE_PUZZLE:
            return PuzzleBubbleLayer::create();
        case MODE_ARCADE:
            return ArcadeBubbleLayer::create();
        // Any mode other than puzzle and arcade plays on the classical board.
        default:
            return ClassicalBubbleLayer::create();
    }
}
}  // namespace

BoardPlayDriver::BoardPlayDriver(GameModes gameMode, BubbleGrid* grid)
    : mode(gameMode),
      scene(reef::Scene::create()),
      layer(createLayer(gameMode)),
      muzzle(defaultMuzzle()) {
    if (layer) {
        scene->addChild(layer.get(), Z_BOARD_LAYER);
        layer->setPosition(0, 0);
        layer->initLevelData(grid, this);
    }
    reef::Director::getInstance().runWithScene(scene.get());
}

BoardPlayDriver::~BoardPlayDriver() {
    // The board layer must not call back into a driver that is gone.
    if (layer && layer->getParent()) {
        // The layer is a child of the scene given to the Director, so it may outlive the driver's
        // own pointer unless it is taken out here.
        layer->removeFromParentAndCleanup(true);
    }
}

reef::Vec2 BoardPlayDriver::defaultMuzzle() {
    // The gun sits SHOOTER_GUN_V_OFFSET below the top of the shooter base (see the shooter layer).
    float baseHeight = 0;
    if (reef::SpriteFrame* base =
            reef::SpriteFrameCache::getInstance().findSpriteFrame("shooter_base.png")) {
        baseHeight = base->getOriginalSize().height;
    }
    // This is the centre of the base, so adding half the height again gives its top. For a base
    // 100 high the muzzle lies at 100 plus the base offset minus the gun offset; a missing frame
    // counts as height 0.
    const float baseY = baseHeight / 2 + static_cast<float>(Layout::SHOOTER_BASE_V_OFFSET);
    return reef::Vec2(static_cast<float>(Layout::HALF_WIDTH),
                      baseY + baseHeight / 2 - static_cast<float>(Layout::SHOOTER_GUN_V_OFFSET));
}

Bubble* BoardPlayDriver::fire(BubbleTypes type, float ratio, PropsTypes props) {
    Bubble* bubble = SpriteFactory::product(type, muzzle.x, muzzle.y);
    if (bubble == nullptr) {
        return nullptr;
    }
    SpriteFactory::addProps(bubble, props);
    fire(bubble, ratio);
    return bubble;
}

void BoardPlayDriver::fire(Bubble* bubble, float ratio) {
    // Replaces whatever position the caller gave the bubble, which must not be null. Position and
    // ratio are set before the layer receives it.
    bubble->setPosition(muzzle);
    bubble->setRatio(ratio);
    if (layer) {
        layer->shoot(bubble);
    }
}

ShotPath BoardPlayDriver::traceShot(BubbleTypes type, float ratio) const {
    return layer ? layer->traceShot(type, muzzle, ratio) : ShotPath();
}

bool BoardPlayDriver::isResolved() const {
    // Without a layer there is nothing to wait for, so stepUntilResolved returns 0 at once.
    return !layer ||
           (!layer->isShooting() && layer->getFlyingCount() == 0 && !layer->isPropsBusy());
}

int BoardPlayDriver::stepUntilResolved(int limit) {
    int steps = 0;
    // A result equal to limit does not tell whether the shot finished on the last step or is still
    // running; isResolved does.
    while (steps < limit && !isResolved()) {
        reef::Director::getInstance().stepFrame();
        ++steps;
    }
    return steps;
}

void BoardPlayDriver::stepFrames(int count) {
    for (int i = 0; i < count; ++i) {
        reef::Director::getInstance().stepFrame();
    }
}

void BoardPlayDriver::addScore(unsigned points) {
    if (mode == MODE_ARCADE) {
        // The arcade shooter adds to the run's score with the run's factor.
        ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
        // Multiplied before anything is stored: 50 points at factor 2 add 100 to the session, to
        // score and to the history alike.
        points *= session->getScoreFactor();
        session->setScore(session->getScore() + points);
    }
    score += points;
    scoreHistory.push_back(points);
}

void BoardPlayDriver::addStar(reef::Sprite* star) {
    // The list holds its own reference, so a star stays readable through getStars after it leaves
    // the scene.
    stars.emplace_back(star);
    scene->addChild(star, Z_STARS);
}
