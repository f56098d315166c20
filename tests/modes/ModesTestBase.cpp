/*
 * Drives the real game frame by frame on a headless backend, so that a mode test can aim, win,
 * lose and press menu items as a player would. SetUp wires the host, the random source and the
 * scene makers; open then starts the session and puts the mode's screen in place. The accessors
 * look that screen up through the director at each call, so they follow a scene change but need a
 * screen to be open. Taps, drags and waits all pass game time through frames. TearDown undoes the
 * wiring and then compares the count of live engine objects with the one taken at the start.
 */
#include "tests/modes/ModesTestBase.h"

#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/host/GamePlatform.h"
#include "game/host/HostActivity.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/GameLayer.h"
#include "game/modes/PuzzleScene.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/play/BubbleLayer.h"
#include "game/present/SpriteFactory.h"
#include "game/screens/LoadingScene.h"

namespace {
// At 60 frames a second this is 15 seconds of game time; a shot that never settles fails the test
// instead of hanging it.
constexpr int MAX_RESOLVE_FRAMES = 900;
// Bounds the loop in loseTheLevel: with half a second for each pass it gives up after 15 seconds.
constexpr int MAX_STEPS_DOWN = 30;
constexpr float FAST_SCROLL = 3000.0f;
// Every draw is odd: each request for an interstitial shows one.
constexpr uint32_t ODD_DRAW = 1;

// Relies on COLOR_A to COLOR_H lying next to each other in the enum. Null counts as not plain, so
// an empty queue place can be passed in.
bool isPlainColour(const Bubble* bubble) {
    return bubble != nullptr && bubble->getType() >= COLOR_A && bubble->getType() <= COLOR_H;
}

// Searches two levels only: menus directly under the overlay and the items directly in them. An
// item is known by the frame its normal image shows at the moment, and the first match wins.
// Hidden items are found too, so callers check visibility themselves.
reef::MenuItemSprite* findItem(reef::Node* overlay, const char* frame) {
    const reef::SpriteFrame* wanted = reef::SpriteFrameCache::getInstance().findSpriteFrame(frame);
    for (reef::Node* child : overlay->getChildren()) {
        auto* menu = dynamic_cast<reef::Menu*>(child);
        if (menu == nullptr) {
            continue;
        }
        for (reef::Node* node : menu->getChildren()) {
            auto* item = dynamic_cast<reef::MenuItemSprite*>(node);
            const auto* picture =
                item ? dynamic_cast<reef::Sprite*>(item->getNormalImage()) : nullptr;
            if (picture != nullptr && picture->isFrameDisplayed(wanted)) {
                return item;
            }
        }
    }
    return nullptr;
}
}  // namespace

void ModesTestBase::SetUp() {
    session.emplace(backend, dir.file("settings.xml"));
    // TearDown compares with this number after the session is gone, and the two must be equal, not
    // merely close.
    liveAtStart = reef::Ref::getLiveCount();
    // Fixed draws and a fixed language make a run repeatable. LC_ALL and LC_MESSAGES outrank LANG,
    // so they are removed before LANG is set.
    GameUtils::seed(1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "en_US.UTF-8", 1);
    reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
    // The sink captures this fixture and the host below is one of its members, so TearDown has to
    // detach both before the fixture is destroyed.
    reef::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    HostActivity::install(&host);
    GamePlatform::sharedInstance()->setRandomSource([] { return ODD_DRAW; });
    // Scene changes have two links: the router turns a target into a loading scene, and the
    // loading scene builds the mode's screen with the maker registered for that target.
    SceneRouter::setLoadingSceneMaker(
        [](TargetScenes target) { return LoadingScene::scene(target); });
    LoadingScene::setGameSceneMaker(TARGET_CLASSICAL, &ClassicalScene::scene);
    LoadingScene::setGameSceneMaker(TARGET_PUZZLE, &PuzzleScene::scene);
    LoadingScene::setGameSceneMaker(TARGET_ARCADE, &ArcadeScene::scene);
}

void ModesTestBase::TearDown() {
    SceneRouter::setLoadingSceneMaker(nullptr);
    LoadingScene::clearGameSceneMakers();
    // The host and the log sink are still in place here, so calls and lines that come while the
    // session closes reach live objects. The leak check must stay last, after the session has let
    // go of its scenes.
    session.reset();
    HostActivity::install(nullptr);
    reef::resetLogSink();
    EXPECT_EQ(reef::Ref::getLiveCount(), liveAtStart) << "objects leaked by the test";
}

// Both values are written, since a current level alone would not unlock it. Arcade has no branch,
// so nothing is stored for it.
void ModesTestBase::storeCurrentLevel(GameModes mode, int level) {
    if (mode == MODE_CLASSICAL) {
        GameConfig::setClassicalSeasonMaxLevel(level);
        GameConfig::setClassicalCurrentLevel(level);
    } else if (mode == MODE_PUZZLE) {
        GameConfig::setPuzzleSeasonMaxLevel(level);
        Config::setCurrentLevel(level);
    }
}

void ModesTestBase::open(GameModes mode) {
    session->start();
    // The start-up seeds the draws with the clock; the tests replay one known game.
    GameUtils::seed(1);
    frames(1);
    reef::Scene* scene = mode == MODE_CLASSICAL ? ClassicalScene::scene()
                         : mode == MODE_PUZZLE  ? PuzzleScene::scene()
                                                : ArcadeScene::scene();
    SceneRouter::replace(scene, 0);
    frames(2);
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_NE(screen(), nullptr) << "the game screen did not build";
    // The classical board slides into place before the first shot.
    seconds(0.6f);
}

void ModesTestBase::frames(int count) {
    for (int i = 0; i < count; ++i) {
        reef::Director::getInstance().stepFrame();
        reef::Director::getInstance().drawFrame();
    }
}

void ModesTestBase::seconds(float time) {
    // Adding a half rounds to the nearest frame: 0.6 seconds give 36.5, cut to 36, even if the
    // float product falls slightly short of 36.
    frames(static_cast<int>(time * 60.0f + 0.5f));
}

void ModesTestBase::tap(reef::Vec2 at) {
    backend.tap(at.x, at.y);
    frames(1);
}

void ModesTestBase::drag(reef::Vec2 from, reef::Vec2 to, int steps) {
    backend.touchDown(from.x, from.y);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With four steps t is 0.25, 0.5, 0.75 and 1, so the last move already reaches the end
        // point and the release adds no distance. With no steps the loop, and so the division, is
        // skipped.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        backend.touchMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frames(1);
    }
    backend.touchUp(to.x, to.y);
    frames(1);
}

void ModesTestBase::untilResolved() {
    // Ends at once when no shot is under way, so a tap that fired nothing passes here too.
    for (int i = 0; i < MAX_RESOLVE_FRAMES && board()->isShooting(); ++i) {
        frames(1);
    }
    ASSERT_FALSE(board()->isShooting()) << "the shot never resolved";
}

GameScene* ModesTestBase::screen() const {
    return shown<GameScene>();
}

GameLayer* ModesTestBase::game() const {
    return screen()->getGameLayer();
}

BubbleLayer* ModesTestBase::board() const {
    return game()->getBubbleLayer();
}

BubbleGrid* ModesTestBase::grid() const {
    return game()->getGrid();
}

reef::Vec2 ModesTestBase::straightUp() const {
    const reef::Vec2 gun = game()->gunPosition();
    return reef::Vec2(gun.x, gun.y + 400.0f);
}

Bubble* ModesTestBase::putBubble(BubbleTypes type, int column, int row) {
    // The centre of a cell depends on the grid mode as well as on column and row. The bubble then
    // has to be entered in three places: its own cell, the grid and the batch node that draws it.
    const reef::Vec2 at = Bubble::gridCenter(column, row, grid()->getGridMode());
    Bubble* bubble = SpriteFactory::product(type, at.x, at.y);
    if (bubble == nullptr) {
        return nullptr;
    }
    bubble->setCell(column, row);
    grid()->add(bubble);
    bubble->attachToNode(board()->getBubbleBatch(), BubbleLayer::Z_BOARD_BUBBLE);
    return bubble;
}

void ModesTestBase::leaveOneRowForTheShot(BubbleTypes above) {
    // The row is built in the colour of the current bubble, so that one must be plain. If only the
    // next one is, a tap on the shooter's bottom swaps the two.
    if (!isPlainColour(game()->getCurrentBubble()) && isPlainColour(game()->getNextBubble())) {
        tap(game()->getShooterBottom()->getPosition());
        seconds(0.1f);
    }
    ASSERT_TRUE(isPlainColour(game()->getCurrentBubble())) << "both queued bubbles are special";
    const BubbleTypes colour = game()->getCurrentBubble()->getType();
    // Read while the grid still holds the level's bubbles, as the loop below empties it.
    const int row = grid()->getRealRow();
    for (const reef::RefPtr<Bubble>& bubble : grid()->getAllBubbles()) {
        bubble->removeFromNode(board()->getBubbleBatch(), true);
        grid()->remove(bubble.get(), true);
    }
    // If the lowest row is 8, no second colour means that only row 8 is filled; with one, rows 0
    // to 7 get it and row 8 the shot's colour.
    for (int r = above == BUBBLE_NONE ? row : 0; r <= row; ++r) {
        const int columns = Bubble::isLongRow(r, grid()->getGridMode()) ? Layout::LONG_COL_NUM
                                                                        : Layout::SHORT_COL_NUM;
        for (int column = 0; column < columns; ++column) {
            ASSERT_NE(putBubble(r == row ? colour : above, column, r), nullptr);
        }
    }
    // Creatures would turn the shot aside.
    const std::vector<reef::RefPtr<Animal>> animals = grid()->getAnimals();
    // Walks a copy of the list, because removeAnimal changes the grid's own.
    for (const reef::RefPtr<Animal>& animal : animals) {
        if (animal->getSprite() != nullptr) {
            animal->getSprite()->removeFromParentAndCleanup(true);
        }
        grid()->removeAnimal(animal.get());
    }
    // The board was changed by hand, so the colours are refreshed first and the queued bubbles
    // checked after that.
    grid()->refreshBubbleColors();
    game()->checkCurAndNextBubble();
}

void ModesTestBase::winTheLevel() {
    leaveOneRowForTheShot();
    tap(straightUp());
    untilResolved();
    ASSERT_TRUE(game()->isLevelCleared());
    seconds(5.0f);
}

void ModesTestBase::loseTheLevel() {
    // The classical board moves by itself and only needs more speed; the other modes are pushed
    // down once in each pass.
    if (GameConfig::getGameMode() == MODE_CLASSICAL) {
        grid()->setMoveSpeed(FAST_SCROLL);
    }
    for (int i = 0; i < MAX_STEPS_DOWN && !game()->isLevelFailed(); ++i) {
        if (GameConfig::getGameMode() != MODE_CLASSICAL) {
            board()->goDown();
        }
        seconds(0.5f);
    }
    ASSERT_TRUE(game()->isLevelFailed());
    seconds(3.0f);
}

reef::Vec2 ModesTestBase::pauseButton() const {
    return reef::Vec2(static_cast<float>(Layout::MENU_PAUSE_X),
                      static_cast<float>(Layout::MENU_PAUSE_Y));
}

void ModesTestBase::collectStars(int count) {
    for (int i = 0; i < count; ++i) {
        game()->addStar(reef::Sprite::createWithSpriteFrameName("star.png"));
    }
}

bool ModesTestBase::pressItem(reef::Node* overlay, const char* frame) {
    reef::MenuItemSprite* item = findItem(overlay, frame);
    // A hidden item is treated like a missing one: nothing is tapped and the caller gets false.
    if (item == nullptr || !item->isVisible()) {
        return false;
    }
    // The item's position is relative to its menu, while a tap needs world coordinates, hence the
    // conversion through the parent.
    tap(item->getParent()->convertToWorldSpace(item->getPosition()));
    return true;
}

reef::MenuItemSprite* ModesTestBase::itemOf(reef::Node* overlay, const char* frame) const {
    return findItem(overlay, frame);
}

bool ModesTestBase::hasItem(reef::Node* overlay, const char* frame) const {
    return findItem(overlay, frame) != nullptr;
}

bool ModesTestBase::isItemShown(reef::Node* overlay, const char* frame) const {
    reef::MenuItemSprite* item = findItem(overlay, frame);
    return item != nullptr && item->isVisible();
}

int ModesTestBase::logCount(const std::string& line) const {
    int count = 0;
    for (const std::string& l : logLines) {
        // Compares whole lines, so the expected text must be complete.
        count += l == line ? 1 : 0;
    }
    return count;
}
