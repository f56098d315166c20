/*
 * Builds the level grid of one season, spread over side-by-side pages, and starts the level whose
 * block is tapped. init reads the mode and season from GameConfig, and initWithSeasonId then lays
 * out open blocks and locks by how far the player has come. Open blocks are kept in levelBlocks
 * with their position as tag, which is how openAt turns a touch into a level. goToGameScene stores
 * the chosen level for the mode and hands over to the loading scene.
 */
#include "game/screens/LevelScene.h"

#include <string>

#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "game/board/Layout.h"
#include "game/levels/Season.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/BTouchHelper.h"
#include "game/present/SpriteFactory.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/ScreenSprites.h"
#include "game/screens/WorldSelectScene.h"

reef::Scene* LevelScene::scene() {
    reef::Scene* scene = reef::Scene::create();
    if (LevelScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

LevelScene* LevelScene::create() {
    return reef::initialised(new LevelScene());
}

LevelScene::~LevelScene() {
    reef::logDebug("LevelScene deconstructor begin");
    reef::logDebug("LevelScene deconstructor end");
}

bool LevelScene::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    AssetsHelper::loadLevelScene();
    buildFrame();
    // Has to be set before initWithSeasonId, which picks the star total and the unlocked levels by
    // mode.
    browsedMode = GameConfig::getCurrentGameMode();
    initWithSeasonId(GameConfig::getCurrentSeason());
    // Comes after initWithSeasonId, which fills levelBlocks; earlier the list would still be
    // empty.
    addFocusItems(levelBlocks);
    listenToInput();
    return true;
}

void LevelScene::initWithSeasonId(int season) {
    seasonId = season;
    addSeasonStars();
    reef::SpriteBatchNode* batch = reef::SpriteBatchNode::create(
        AssetsHelper::getImageFileName(AssetsHelper::LEVEL_COMMON_IMAGE),
        Season::LEVELS_PER_SEASON);
    addPagesLayer();
    addDots(PAGE_COUNT, static_cast<float>(Layout::WIDTH));
    // The highest open position in this season, kept separately for the two modes.
    const int unlocked = browsedMode == MODE_PUZZLE
                             ? GameConfig::getPuzzleSeasonMaxLevel(season)
                             : GameConfig::getClassicalSeasonMaxLevel(season);
    int column = 0;
    int row = 0;
    int page = 0;
    for (int position = 1; position <= Season::LEVELS_PER_SEASON; ++position) {
        // Pages lie side by side in one layer, so a block on page 1 is a full screen width to the
        // right of its twin on page 0. Rows run downwards from LEVEL_MAX_Y.
        const reef::Vec2 place(
            static_cast<float>(page * Layout::WIDTH + Layout::LEVEL_MIN_X +
                               Layout::LEVEL_BLOCK_SIZE * column),
            static_cast<float>(Layout::LEVEL_MAX_Y - Layout::LEVEL_BLOCK_SIZE * row));
        if (batch != nullptr) {
            addBlock(batch, position, place, unlocked);
        }
        // Fills a row, then the next one, then a new page. LEVEL_MAX_ROW_POS is the index of the
        // last row, not the number of rows: with 4 columns and a last index of 3, a page would
        // hold 16 blocks and position 17 would open page 1.
        column = (column + 1) % Layout::LEVEL_MAX_COL;
        if (column == 0) {
            if (row == Layout::LEVEL_MAX_ROW_POS) {
                row = 0;
                ++page;
            } else {
                ++row;
            }
        }
    }
    // Below the position numbers, which addBlock puts in the same layer at 2.
    if (batch != nullptr) {
        pagesLayer->addChild(batch, 1);
    }
    slideIn();
}

void LevelScene::addSeasonStars() {
    const int stars =
        AchivementManager::sharedAchivementManager()->getSeasonStar(browsedMode, seasonId);
    reef::Label* label = reef::Label::createWithBMFont(
        AssetsHelper::FONT_DEFAULT, std::to_string(stars) + "/" + std::to_string(SEASON_STARS));
    if (label == nullptr) {
        return;
    }
    label->setPosition(Layout::TOTAL_STAR_X, Layout::TOTAL_STAR_Y);
    contentLayer->addChild(label);
    // Measured from the label's width, so the star icon keeps its gap when the text grows, as from
    // "9/" to "10/".
    ScreenSprites::addFrame(
        contentLayer.get(), "star.png",
        label->getPositionX() + label->getContentSize().width / 2 + Layout::TOTAL_STAR_GAP,
        label->getPositionY());
}

// A position up to and including unlocked is open: with unlocked at 5, block 5 can be played and 6
// shows a lock. A lock gets no tag and stays out of levelBlocks, so openAt cannot start it.
void LevelScene::addBlock(reef::Node* batch, int position, reef::Vec2 place, int unlocked) {
    if (position > unlocked) {
        if (reef::Sprite* lock =
                ScreenSprites::addFrame(batch, "level_lock.png", place.x, place.y)) {
            addLocked(lock, lock);
        }
        return;
    }
    reef::Sprite* block = ScreenSprites::addFrame(batch, "level_block.png", place.x, place.y);
    if (block == nullptr) {
        return;
    }
    // The position within the season, not the level number; openAt reads it back and goToGameScene
    // adds the season's base.
    block->setTag(position);
    levelBlocks.emplace_back(block);
    if (reef::Label* number =
            reef::Label::createWithBMFont(AssetsHelper::FONT_DEFAULT, std::to_string(position))) {
        // The number belongs to pagesLayer and not to the block, so it takes the block's page
        // coordinates.
        number->setPosition(place.x, place.y + NUMBER_RISE);
        pagesLayer->addChild(number, 2);
    }
    // Star records are kept by level number across seasons: with a base of 40, position 3 is level
    // 43.
    const int level = Season::getBaseNumber(seasonId) + position;
    if (reef::Sprite* stars = SpriteFactory::productLevelStar(
            AchivementManager::sharedAchivementManager()->getStar(browsedMode, level))) {
        // As a child of the block, the stars are placed from the block's own corner, so half its
        // size is its middle.
        stars->setPosition(block->getContentSize().width / 2, block->getContentSize().height / 2);
        block->addChild(stars, STAR_Z);
    }
}

void LevelScene::onEnter() {
    PagedSelectLayer::onEnter();
    reef::logDebug("LevelScene: onEnter");
}

void LevelScene::onEnterTransitionDidFinish() {
    PagedSelectLayer::onEnterTransitionDidFinish();
    reef::logDebug("LevelScene: transition did finish");
}

void LevelScene::onExit() {
    reef::logDebug("LevelScene: onExit");
    PagedSelectLayer::onExit();
}

// The first block under the point wins. The touch counts as handled even when goToGameScene
// ignores it because the scene is already leaving.
bool LevelScene::openAt(const reef::Vec2& point) {
    for (const reef::RefPtr<reef::Sprite>& block : levelBlocks) {
        if (BTouchHelper::isTouch(block.get(), point)) {
            goToGameScene(block->getTag());
            return true;
        }
    }
    return false;
}

reef::Vec2 LevelScene::contentLeavePosition() const {
    return reef::Vec2(static_cast<float>(Layout::WIDTH), 0);
}

void LevelScene::goToGameScene(int position) {
    // A second tap would otherwise overwrite the stored level and show the loading scene again.
    if (leaving) {
        return;
    }
    leaving = true;
    const int level = Season::getBaseNumber(seasonId) + position;
    if (browsedMode == MODE_PUZZLE) {
        // The level is stored before the loading scene is shown, and each mode has its own place
        // for it.
        Config::setCurrentLevel(level);
        LoadingScene::show(TARGET_PUZZLE);
    } else {
        GameConfig::setClassicalCurrentLevel(level);
        LoadingScene::show(TARGET_CLASSICAL);
    }
}

void LevelScene::menuBackCallback(reef::Ref*) {
    // Once a level has been chosen, back no longer does anything, so it cannot compete with the
    // loading scene.
    if (!leaving) {
        goTo(WorldSelectScene::scene());
    }
}
