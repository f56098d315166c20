/*
 * Adapts the numbered-level screen to classical play. The rules tune the shared screen, the level
 * hooks pass straight through to the classical entries of GameConfig, so no progress is held here,
 * and the board handed to createGameLayer gets a classical shooter on top. The failed panel gains
 * an animated tortoise.
 */
#include "game/modes/ClassicalScene.h"

#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Log.h"
#include "engine/core/Sprite.h"
#include "game/board/Layout.h"
#include "game/modes/ClassicalGameLayer.h"
#include "game/persist/GameConfig.h"
#include "game/present/AnimationFactory.h"
#include "game/present/LayoutUtils.h"

ClassicalScene* ClassicalScene::create() {
    return reef::initialised(new ClassicalScene());
}

reef::Scene* ClassicalScene::scene() {
    return makeGameScene<ClassicalScene>();
}

ClassicalScene::~ClassicalScene() {
    reef::logDebug("ClassicalScene deconstructor begin");
    reef::logDebug("ClassicalScene deconstructor end");
}

NumberedLevelScene::ModeRules ClassicalScene::rules() const {
    // The values are matched to the fields by position alone, so a field added or reordered in
    // ModeRules has to be followed here.
    return ModeRules{MODE_CLASSICAL,
                     FAILED_DELAY_PER_ROW,
                     STAR_SHRINK_TIME,
                     Layout::PAUSE_CLASSIC_LEVEL_GAP,
                     Layout::PAUSE_CLASSIC_MENU_GAP,
                     2,
                     Layout::LEVEL_LAYER_ITEM_GAP,
                     0};
}

int ClassicalScene::readCurrentLevel() const {
    return GameConfig::getClassicalCurrentLevel();
}

void ClassicalScene::storeCurrentLevel(int value) const {
    GameConfig::setClassicalCurrentLevel(value);
}

void ClassicalScene::unlockLevel(int value) const {
    GameConfig::setClassicalSeasonMaxLevel(value);
}

void ClassicalScene::storeMaxSeason(int season) const {
    GameConfig::setClassicalMaxSeason(season);
}

bool ClassicalScene::isUnlocked(int value) const {
    return GameConfig::isUnlockClassicalLevel(value);
}

GameLayer* ClassicalScene::createGameLayer(BubbleGrid* board) {
    return ClassicalGameLayer::create(board);
}

void ClassicalScene::addFailedContent(reef::Node* bg, reef::Node*) {
    // The tortoise is decoration: without its frame the panel stays as it is, and the title
    // argument is not used.
    reef::Sprite* tortoise =
        reef::Sprite::createWithSpriteFrameName("level_failed_tortoise_001.png");
    if (tortoise == nullptr) {
        return;
    }
    LayoutUtils::inCentre(bg, tortoise, 0, FAILED_TORTOISE_DROP);
    levelFailedLayer->addChild(tortoise, 1);
    // A missing animation leaves the tortoise standing still on its first frame.
    if (reef::Animation* animation = AnimationFactory::createLevelFailedTortoise()) {
        tortoise->runAction(reef::RepeatForever::create(reef::Animate::create(animation)));
    }
}
