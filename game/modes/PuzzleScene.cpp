/*
 * Supplies the puzzle side of a numbered level: its measures, its stored progress and its own
 * piece of the failed overlay. The base class drives the flow and calls these overrides, which
 * mostly forward to the settings. The failed score label is created with the overlay and set
 * counting only after that panel has popped in.
 */
#include "game/modes/PuzzleScene.h"

#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Log.h"
#include "game/board/Layout.h"
#include "game/modes/PuzzleGameLayer.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/LayoutUtils.h"
#include "game/present/PLabelGrowTo.h"
#include "game/present/TextFactory.h"

PuzzleScene* PuzzleScene::create() {
    return reef::initialised(new PuzzleScene());
}

reef::Scene* PuzzleScene::scene() {
    return makeGameScene<PuzzleScene>();
}

PuzzleScene::~PuzzleScene() {
    reef::logDebug("PuzzleScene deconstructor begin");
    reef::logDebug("PuzzleScene deconstructor end");
}

NumberedLevelScene::ModeRules PuzzleScene::rules() const {
    // The values are matched to the ModeRules fields by position, so their order must follow the
    // struct. The plain 3 is pauseRowsDown, which drops each further pause row by three word gaps.
    return ModeRules{MODE_PUZZLE,
                     FAILED_DELAY_PER_ROW,
                     STAR_MOVE_TIME,
                     Layout::PAUSE_PUZZLE_LEVEL_GAP + PAUSE_TITLE_EXTRA_GAP,
                     Layout::PAUSE_PUZZLE_MENU_GAP,
                     3,
                     Layout::LEVEL_LAYER_ITEM_GAP - CLEARED_SCORE_TITLE_LIFT,
                     CLEARED_SCORE_GAP};
}

int PuzzleScene::readCurrentLevel() const {
    return Config::getCurrentLevel();
}

void PuzzleScene::storeCurrentLevel(int value) const {
    // Writes the same setting that readCurrentLevel reads, which is how a chosen level reaches the
    // next scene.
    Config::setCurrentLevel(value);
}

void PuzzleScene::unlockLevel(int value) const {
    GameConfig::setPuzzleSeasonMaxLevel(value);
}

void PuzzleScene::storeMaxSeason(int season) const {
    GameConfig::setPuzzleMaxSeason(season);
}

bool PuzzleScene::isUnlocked(int value) const {
    return GameConfig::isUnlockPuzzleLevel(value);
}

GameLayer* PuzzleScene::createGameLayer(BubbleGrid* board) {
    return PuzzleGameLayer::create(board);
}

void PuzzleScene::addFailedContent(reef::Node*, reef::Node* title) {
    reef::Label* scoreTitle =
        addLabel(levelFailedLayer.get(), AssetsHelper::getPauseFont(),
                 TextFactory::sharedInstance()->get("final_score_name"), 1.0f, 1);
    LayoutUtils::outCentreBottom(title, scoreTitle, 2 * Layout::LEVEL_LAYER_ITEM_GAP, 0);
    // Kept as a member because beforeNextLevelShown animates it later; it shows zero until then.
    failedScoreLabel = addLabel(levelFailedLayer.get(), AssetsHelper::FONT_TOP_SCORE, "0", 1.0f, 1);
    LayoutUtils::outCentreBottom(scoreTitle, failedScoreLabel.get(), FAILED_SCORE_GAP, 0);
}

void PuzzleScene::beforeNextLevelShown() {
    // What the stars and score would have given; nothing of it is stored.
    failedScoreLabel->runAction(glowkit::PLabelGrowTo::actionWithDuration(
        SCORE_COUNT_TIME, static_cast<int>(totalScore())));
}

void PuzzleScene::onPauseTitle(const char* title) {
    reef::logDebug("[PuzzleScene] level label:%s", title);
}

void PuzzleScene::beforePauseButton() {
    reef::logDebug("MENU_PAUSE_X:%d MENU_PAUSE_Y:%d", Layout::MENU_PAUSE_X, Layout::MENU_PAUSE_Y);
}

reef::ActionInterval* PuzzleScene::failedDelay(float seconds) const {
    // Lasts as long as the base version's wait, but without running a rotation on the overlay.
    return reef::DelayTime::create(seconds);
}
