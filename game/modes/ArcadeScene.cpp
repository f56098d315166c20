/*
 * Plays the arcade run one level to a scene, with the arcade session carrying the run from scene
 * to scene. loadBoard takes the board and the level number from the session. A win goes through
 * levelUp to goToNextLevel, which saves the run under the next number and replaces the scene, or
 * shows the run-complete panel after the last level. A loss goes through levelFailed and its
 * callbacks to the failed panel. The home button and the star burst go by `state`, and storeBests
 * sets newHighScore, which decides whether a panel's badge flies in.
 */
#include "game/modes/ArcadeScene.h"

#include <cstdio>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "game/board/Layout.h"
#include "game/host/GamePlatform.h"
#include "game/modes/ArcadeGameLayer.h"
#include "game/modes/ArcadeSession.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"
#include "game/present/LayoutUtils.h"
#include "game/present/PLabelGrowTo.h"
#include "game/present/PanelPop.h"
#include "game/present/VisibleBounds.h"
#include "game/util/ToFloat.h"

namespace {
constexpr size_t TEXT_SIZE = 100;

// Hands back one of its two arguments without copying, so both must outlive the use of the result;
// the callers pass literals.
const char* localised(const char* plain, const char* chinese) {
    return AssetsHelper::isChinese() ? chinese : plain;
}
}  // namespace

ArcadeScene* ArcadeScene::create() {
    return reef::initialised(new ArcadeScene());
}

reef::Scene* ArcadeScene::scene() {
    return makeGameScene<ArcadeScene>();
}

GameScene::Orders ArcadeScene::orders() const {
    return Orders{Z_GAME, Z_PAUSE_MENU, Z_MASK, Z_OVERLAY};
}

void ArcadeScene::beginInit() {
    AssetsHelper::loadGameScene();
    GameConfig::setGameMode(MODE_ARCADE);
    // This counts scenes and not runs: goToNextLevel and the replay button both go on to a new
    // scene.
    GamePlatform::addPlayTimes(MODE_ARCADE);
}

void ArcadeScene::afterOverlays() {
    reef::logDebug("ArcadeScene init...");
}

BubbleGrid* ArcadeScene::loadBoard() {
    // The session decides which level is played, so the number is read from the board it returns.
    // Without a board `level` keeps its value and the caller gets the null.
    BubbleGrid* board = arcadeSession()->loadBubbleGrid();
    if (board != nullptr) {
        level = board->getLevelNumber();
    }
    return board;
}

// arcadeLayer casts the game layer to this type without a check, so a different layer type
// returned here would break saving.
GameLayer* ArcadeScene::createGameLayer(BubbleGrid* board) {
    return ArcadeGameLayer::create(board);
}

bool ArcadeScene::isPlayable(const BubbleGrid* board) const {
    // Without a score target the first landing would count the level as won.
    return board->getLevelScore() > 0;
}

void ArcadeScene::leaveUnplayable() {
    // The run ends here: the level does not count and no best comes from it.
    arcadeSession()->clear();
    SceneRouter::goTo(TARGET_MENU, FADE_LEAVE);
}

ArcadeGameLayer* ArcadeScene::arcadeLayer() const {
    // This screen only ever builds an arcade shooter layer.
    return static_cast<ArcadeGameLayer*>(gameLayer.get());
}

uint32_t ArcadeScene::runScore() const {
    return arcadeSession()->getScore();
}

// ---------------------------------------------------------------- overlays

void ArcadeScene::initPauseLayer() {
    const int g = Layout::LAYER_PAUSE_WORD_GAP;
    const std::string& font = AssetsHelper::getPauseFont();
    reef::Layer* layer = pauseLayer.get();
    reef::Sprite* bg = addBackground(layer);

    // The text is formatted into a fixed buffer, and snprintf cuts a longer translation short
    // instead of writing past the end.
    char bestLevel[TEXT_SIZE];
    std::snprintf(bestLevel, sizeof bestLevel, "%s %d", text("best_level"),
                  GameConfig::getArcadeBestLevel());
    reef::Label* levelLabel =
        addLabel(layer, font, bestLevel, Layout::FONT_PAUSE_SCALE, Z_PAUSE_CONTENT);
    LayoutUtils::inCentreTop(bg, levelLabel, Layout::PAUSE_ARCADE_HIGHSCORE_GAP, 0);
    reef::Label* highScore =
        addLabel(layer, font, text("high_score"), Layout::FONT_PAUSE_SCALE, Z_PAUSE_CONTENT);
    highScore->setPosition(toFloat(Layout::HALF_WIDTH),
                           toFloat(Layout::HALF_HEIGHT + Layout::PAUSE_ARCADE_MENU_GAP));
    reef::Label* best = addLabel(layer, font, std::to_string(GameConfig::getArcadeBestScore()),
                                 Layout::FONT_PAUSE_SCALE, Z_PAUSE_CONTENT);
    LayoutUtils::onCentreBottom(highScore, best, 0, -g);

    reef::MenuItemSprite* play = makeItem("play_normal.png", "play_selected.png",
                                          reef::bindMember(this, &GameScene::menuPlayCallback));
    reef::MenuItemSprite* sound = makeSoundItem();
    reef::MenuItemSprite* home = makeItem("home_normal.png", "home_selected.png",
                                          reef::bindMember(this, &ArcadeScene::menuHomeCallback));
    reef::MenuItemSprite* aimGuide = makeAimGuideItem();
    // The items are placed in a chain, each against one that already has its position: play under
    // the best score, then sound, home and the aim guide around play. Moving a line up would align
    // an item to a place its neighbour has not taken yet.
    LayoutUtils::outCentreBottom(best, play, Layout::PAUSE_ARCADE_MENU_GAP, 0);
    LayoutUtils::outCentreLeft(play, sound, g, 0);
    LayoutUtils::outCentreRight(play, home, g, 0);
    LayoutUtils::outCentreBottom(play, aimGuide, g, 0);
    // The item list ends at the nullptr, so a new item has to go before it.
    reef::Menu* menu = reef::Menu::create(play, sound, home, aimGuide, nullptr);
    menu->setFirstFocus(play);
    // With the menu at the origin, the items' positions mean the same as those of the labels they
    // were aligned to.
    menu->setPosition(0, 0);
    layer->addChild(menu, Z_PAUSE_CONTENT);
}

void ArcadeScene::initResultLayers() {
    // The level-up banner only passes over the board: what lies under it still answers.
    levelUpLayer = addOverlayLayer(Z_OVERLAY, false, false);
    levelClearedLayer = addOverlayLayer(Z_OVERLAY, true);
    levelFailedLayer = addOverlayLayer(Z_OVERLAY, true);
    // The init methods fill the layers made above, so the layers have to exist first.
    initLevelUpLayer();
    initLevelClearedLayer();
    initLevelFailedLayer();
}

void ArcadeScene::initLevelUpLayer() {
    // The banner sits on a dark plate, so the score words rising on the board behind it do not
    // run through its letters; under the picture it names the level that comes next.
    levelUpBanner = reef::Node::create();
    LayoutUtils::toCentre(levelUpBanner.get(), 0, 0);
    levelUpLayer->addChild(levelUpBanner.get());
    levelUpSprite =
        addPicture(levelUpBanner.get(), localised("level_up.png", "level_up_cn.png"), 1);
    // The last level's text is only a measure here: the plate below is sized around it once, and
    // levelUp later changes the words without resizing the plate.
    levelUpNext = addLabel(levelUpBanner.get(), AssetsHelper::FONT_TOP_SCORE,
                           ArcadeGameLayer::levelText(LAST_LEVEL), 1.0f, 1);
    const float lineHeight = levelUpNext->getContentSize().height;
    const float pictureHeight = levelUpSprite->getContentSize().height;
    levelUpSprite->setPosition(0, lineHeight / 2);
    // The line stands in the picture's empty lower margin.
    levelUpNext->setPosition(0, lineHeight / 2 - pictureHeight / 2);
    // Measured once the picture and the line are both in place, and before the plate is added, so
    // that the plate does not count towards its own size.
    const reef::Rect words = VisibleBounds::inNode(levelUpBanner.get());
    // The padding counts twice in each dimension because the plate starts one padding left of and
    // below the words and must end one padding beyond them.
    reef::LayerColor* plate = reef::LayerColor::create(reef::Color4B(0, 0, 0, BANNER_PLATE_ALPHA),
                                                       words.size.width + 2 * BANNER_PADDING,
                                                       words.size.height + 2 * BANNER_PADDING);
    plate->setPosition(words.getMinX() - BANNER_PADDING, words.getMinY() - BANNER_PADDING);
    // Order 0 puts the plate behind the picture and the line, which were both added at 1.
    levelUpBanner->addChild(plate, 0);
}

void ArcadeScene::initLevelClearedLayer() {
    // The end of a whole run: its title, the final score and the badge when it is a best.
    reef::Layer* layer = levelClearedLayer.get();
    reef::Sprite* bg = addBackground(layer);
    reef::Sprite* title = addPicture(layer, "run_complete.png", Z_CONTENT);
    LayoutUtils::inCentreTop(bg, title, Layout::LEVEL_LAYER_TOP_GAP, 0);
    clearedScoreLabel = addScoreLines(layer, bg);
    addBadge(layer, bg);

    reef::MenuItemSprite* replay =
        makeItem("replay_normal.png", "replay_selected.png",
                 reef::bindMember(this, &ArcadeScene::menuReplayCallback));
    reef::MenuItemSprite* home = makeItem("home_normal.png", "home_selected.png",
                                          reef::bindMember(this, &ArcadeScene::menuHomeCallback));
    placeButtonRow(bg, {replay, home});
    reef::Menu* menu = reef::Menu::create(replay, home, nullptr);
    menu->setPosition(0, 0);
    layer->addChild(menu, Z_CONTENT);
}

reef::Label* ArcadeScene::addScoreLines(reef::Layer* layer, const reef::Node* bg) {
    const std::string& smallFont = AssetsHelper::isChinese() ? AssetsHelper::FONT_DEFAULT_SMALL_CN
                                                             : AssetsHelper::FONT_DEFAULT_SMALL;
    reef::Label* scoreTitle = addLabel(layer, smallFont, text("final_score_name"), 1.0f, Z_CONTENT);
    LayoutUtils::inCentre(bg, scoreTitle, 0, 0);
    // Shows 0 until the panel has popped in and showFinalScore counts it up.
    reef::Label* score = addLabel(layer, AssetsHelper::FONT_TOP_SCORE, "0", 1.0f, Z_CONTENT);
    LayoutUtils::outCentreBottom(scoreTitle, score, 0, 0);
    return score;
}

void ArcadeScene::addBadge(reef::Layer* layer, const reef::Node* bg) {
    reef::Sprite* badge =
        addPicture(layer, localised("new_highscore.png", "new_highscore_cn.png"), Z_BADGE);
    // Both result panels use the same tag. That works because showFinalScore looks the badge up
    // among the children of one panel.
    badge->setTag(BADGE_TAG);
    LayoutUtils::onCentreTop(bg, badge, 0, BADGE_DROP);
    // The badge stays hidden unless showFinalScore sends it flying for a new best.
    badge->setVisible(false);
}

void ArcadeScene::initLevelFailedLayer() {
    reef::Layer* layer = levelFailedLayer.get();
    reef::Sprite* bg = addBackground(layer);
    reef::Sprite* title =
        addPicture(layer, localised("level_failed.png", "level_failed_cn.png"), Z_CONTENT);
    LayoutUtils::inCentreTop(bg, title, Layout::LEVEL_LAYER_TOP_GAP, 0);
    failedScoreLabel = addScoreLines(layer, bg);
    addBadge(layer, bg);

    reef::MenuItemSprite* replay =
        makeItem("replay_normal.png", "replay_selected.png",
                 reef::bindMember(this, &ArcadeScene::menuReplayCallback));
    placeButtonRow(bg, {replay});
    reef::Menu* menu = reef::Menu::create(replay, nullptr);
    menu->setPosition(0, 0);
    layer->addChild(menu, Z_CONTENT);
}

// ---------------------------------------------------------------- level up

void ArcadeScene::levelUp() {
    // From here until goToNextLevel runs, `level` still names the level just won; menuHomeCallback
    // relies on this state to tell that case from a run in play.
    state = STATE_LEVEL_UP;
    levelUpLayer->setVisible(true);
    AudioManager::playWin();
    const bool last = level >= LAST_LEVEL;
    // After the last level there is no next one to name, so the line is hidden and only the
    // picture shows.
    levelUpNext->setVisible(!last);
    if (!last) {
        levelUpNext->setString(ArcadeGameLayer::levelText(level + 1));
    }
    // The overshoot is worked out with the banner at full size, and only then is the banner set to
    // the scale it grows from. In the other order the start scale would be in force when
    // startScale looks at the banner.
    levelUpBanner->setScale(1.0f);
    const float overshoot = PanelPop::startScale(levelUpBanner.get(), POP_UP_SCALE);
    levelUpBanner->setScale(OVERLAY_START_SCALE);
    // The fade runs alongside the sequence below, which grows the banner past its size, settles
    // it, lets it rise and calls goToNextLevel as its last step.
    levelUpBanner->runAction(reef::FadeOut::create(LEVEL_UP_TIME));
    levelUpBanner->runAction(reef::Sequence::create(
        reef::ScaleTo::create(POP_UP_TIME, overshoot), reef::ScaleTo::create(POP_SETTLE_TIME, 1.0f),
        reef::MoveBy::create(LEVEL_UP_RISE_TIME, reef::Vec2(0, Layout::toLocalYPix(LEVEL_UP_RISE))),
        reef::CallFunc::create(reef::bindMember(this, &ArcadeScene::goToNextLevel)), nullptr));
}

void ArcadeScene::goToNextLevel() {
    // `level` is raised on both paths, so the number of the level just won is kept for the
    // comparison and for finishRun.
    const int cleared = level;
    level += 1;
    if (cleared < LAST_LEVEL) {
        // The save must come before scene(), because the new scene's loadBoard takes its board and
        // level number from the session.
        arcadeLayer()->save(level);
        SceneRouter::replace(scene(), 0);
        return;
    }
    levelUpLayer->setVisible(false);
    // Set before the panel pops in: showStarExploading uses it to choose the panel, and
    // menuHomeCallback no longer saves the run once it is set.
    state = STATE_CLEARED;
    finishRun(cleared);
    maskLayer->setVisible(true);
    AudioManager::playWin();
    popIn(levelClearedLayer.get(),
          reef::CallFuncN::create(reef::bindMember(this, &ArcadeScene::levelClearedCallback)));
}

void ArcadeScene::levelClearedCallback(reef::Node*) {
    showFinalScore(levelClearedLayer.get(), clearedScoreLabel.get());
    GamePlatform::showSpotAD();
}

void ArcadeScene::showFinalScore(reef::Layer* layer, reef::Label* label) {
    // Started from the callbacks that follow the pop-in, so the counting is not spent while the
    // panel is still growing.
    label->runAction(
        glowkit::PLabelGrowTo::actionWithDuration(SCORE_COUNT_TIME, static_cast<int>(runScore())));
    reef::Node* badge = layer->getChildByTag(BADGE_TAG);
    // newHighScore is settled by then: both endings call storeBests before their panel pops in.
    if (newHighScore && badge != nullptr) {
        flyBadge(badge, reef::CallFuncN::create(
                            reef::bindMember(this, &ArcadeScene::showHighScoreCallback)));
    }
}

void ArcadeScene::finishRun(int lastLevel) {
    // The run is complete: its bests are kept and a later visit starts a new run.
    storeBests(lastLevel);
    arcadeSession()->clear();
}

// Keeps a run that will go on later. Its score is also offered as the best so far, but
// newHighScore stays as it is because no result panel follows.
void ArcadeScene::saveRun(int atLevel) {
    arcadeLayer()->save(atLevel);
    GameConfig::setArcadeBestScore(runScore(), atLevel);
}

void ArcadeScene::storeBests(int reachedLevel) {
    // A run that scored nothing is nobody's best, even on a fresh install.
    if (runScore() > 0 && runScore() >= GameConfig::getArcadeBestScore()) {
        // An equal score counts too, since the stored best may be this run's own, put there by
        // saveRun on an earlier visit. The comparison has to come before the new score is stored
        // below.
        newHighScore = true;
    }
    // Passed on even when it is no new best, together with the level reached.
    GameConfig::setArcadeBestScore(runScore(), reachedLevel);
}

// ---------------------------------------------------------------- run lost

void ArcadeScene::levelFailed() {
    state = STATE_FAILED;
    GamePlatform::showRewardAD();
    // The wait before the panel grows with the rows on the board: ten rows hold it back twice as
    // long as five.
    const float rows = static_cast<float>(gameLayer->getGrid()->getRealRow());
    levelFailedLayer->runAction(reef::Sequence::create(
        reef::DelayTime::create(rows * FAILED_DELAY_PER_ROW),
        reef::CallFuncN::create(reef::bindMember(this, &ArcadeScene::levelFailedCallback)),
        nullptr));
    gameLayer->frozenAllBubbles();
    AudioManager::playLose();
    // Stored at once and not with the panel, so the bests do not depend on the delayed callbacks.
    storeBests(level);
}

void ArcadeScene::levelFailedCallback(reef::Node*) {
    // The mask appears only now, after the delay, so the frozen board can be seen until the panel
    // comes.
    maskLayer->setVisible(true);
    popIn(levelFailedLayer.get(),
          reef::CallFuncN::create(reef::bindMember(this, &ArcadeScene::levelFailedFinalCallback)));
}

void ArcadeScene::levelFailedFinalCallback(reef::Node*) {
    showFinalScore(levelFailedLayer.get(), failedScoreLabel.get());
    arcadeSession()->clear();
}

void ArcadeScene::showHighScoreCallback(reef::Node* badge) {
    showStarExploading(badge->getPosition());
}

void ArcadeScene::showStarExploading(reef::Vec2 position) {
    // The position comes from the badge, which is a child of one of these panels, so the burst has
    // to go on the same panel to appear at the badge.
    addStarBurst(state == STATE_CLEARED ? levelClearedLayer.get() : levelFailedLayer.get(),
                 position);
}

// ---------------------------------------------------------------- menu items

void ArcadeScene::menuHomeCallback(reef::Ref*) {
    // Only a run still in play is kept for later: a finished or lost one has stored its bests
    // and must not come back.
    if (state == STATE_PLAYING || state == STATE_PAUSED) {
        saveRun(level);
    } else if (state == STATE_LEVEL_UP) {
        // The level was won behind the pause overlay: the run is kept as the level-up would
        // have kept it, and the level-up must not carry on into the next level.
        levelUpSprite->stopAllActions();
        // goToNextLevel has not raised `level` yet, so the run is saved one level on: leaving
        // after winning level 7 keeps it at level 8. After the last level there is nothing to go
        // on to, and the run is finished instead.
        if (level < LAST_LEVEL) {
            saveRun(level + 1);
        } else {
            finishRun(level);
        }
    }
    SceneRouter::goTo(TARGET_MENU, FADE_LEAVE);
}

void ArcadeScene::menuReplayCallback(reef::Ref*) {
    // Cleared before the new scene is built, because its loadBoard asks the session for the board
    // and would otherwise find the old run.
    arcadeSession()->clear();
    SceneRouter::replace(scene(), FADE_REPLAY);
}
