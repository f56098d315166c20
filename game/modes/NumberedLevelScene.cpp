/*
 * Runs one numbered level from reading its number to the two result overlays. The level is fixed
 * in beginInit, and the board, the pause title and both results are built from it. The overlays
 * are prepared hidden from the flow of play; levelCleared and levelFailed later pop them in and
 * continue through action callbacks rather than direct calls. Winning writes the record and the
 * unlocks, while losing only decides whether the next level may be offered. Mode differences come
 * in through rules() and the virtual hooks, and the level is passed to the following scene through
 * stored settings.
 */
#include "game/modes/NumberedLevelScene.h"

#include <cstdio>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "game/board/GameStatistics.h"
#include "game/board/Layout.h"
#include "game/host/GamePlatform.h"
#include "game/host/PlatformUtils.h"
#include "game/levels/Level.h"
#include "game/levels/Season.h"
#include "game/modes/SceneRouter.h"
#include "game/persist/AchivementManager.h"
#include "game/persist/GameConfig.h"
#include "game/persist/Record.h"
#include "game/present/AnimationFactory.h"
#include "game/present/AssetsHelper.h"
#include "game/present/AudioManager.h"
#include "game/present/LayoutUtils.h"
#include "game/present/PLabelGrowTo.h"
#include "game/present/PanelPop.h"
#include "game/util/ToFloat.h"

GameScene::Orders NumberedLevelScene::orders() const {
    // The values rise 1, 8, 11, 12, so the result overlays draw above the mask and the mask above
    // the pause menu.
    return Orders{Z_GAME, Z_PAUSE_MENU, Z_MASK, Z_OVERLAY};
}

void NumberedLevelScene::beginInit() {
    if (*logName() != '\0') {
        reef::logDebug("%s init...", logName());
    }
    GamePlatform::addPlayTimes(rules().mode);
    AssetsHelper::loadGameScene();
    GameConfig::setGameMode(rules().mode);
    // Has to be set before the board is loaded and the overlays are built, because they use this
    // member and do not ask the settings again.
    level = readCurrentLevel();
}

void NumberedLevelScene::afterOverlays() {
    reef::logDebug("init...");
}

BubbleGrid* NumberedLevelScene::loadBoard() {
    // An empty board is not playable: isPlayable rejects it and leaveUnplayable goes to the level
    // selection.
    return Level().loadLevel(rules().mode, level);
}

void NumberedLevelScene::afterGameLayer() {
    reef::logDebug("finish init");
}

uint32_t NumberedLevelScene::totalScore() const {
    // The saved record and the counted-up label both go through this sum, so the number shown and
    // the number stored agree.
    return GameStatistics::countTotalScore(gameLayer->getStarCount(), gameLayer->getScore());
}

// ---------------------------------------------------------------- overlays

void NumberedLevelScene::initPauseLayer() {
    const int g = Layout::LAYER_PAUSE_WORD_GAP;
    const std::string& font = AssetsHelper::getPauseFont();
    reef::Sprite* bg = addBackground(pauseLayer.get());

    const int season = Season::getSeasonId(level);
    char title[TITLE_SIZE];
    // The title shows the level's place within its season. If season 2 had base number 20, level
    // 25 would read "2-5". A label too long for the buffer is cut at 99 characters.
    std::snprintf(title, sizeof title, "%s %d-%d", text("level_label"), season,
                  level - Season::getBaseNumber(season));
    onPauseTitle(title);
    reef::Label* titleLabel = addLabel(pauseLayer.get(), font, title, Layout::FONT_PAUSE_SCALE, 2);
    LayoutUtils::inCentreTop(bg, titleLabel, rules().pauseTitleGap, 0);
    reef::Label* highScore =
        addLabel(pauseLayer.get(), font, text("high_score"), Layout::FONT_PAUSE_SCALE, 2);
    LayoutUtils::onCentreBottom(titleLabel, highScore, 0, -g);
    // Read once while the overlay is built; a record saved later by levelClearedCallback does not
    // change this label.
    reef::Label* best = addLabel(
        pauseLayer.get(), font,
        std::to_string(AchivementManager::sharedAchivementManager()->getScore(rules().mode, level)),
        Layout::FONT_PAUSE_SCALE, 2);
    LayoutUtils::onCentreBottom(highScore, best, 0, -g);

    reef::MenuItemSprite* replay =
        makeItem("replay_normal.png", "replay_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuReplayCallback));
    reef::MenuItemSprite* home =
        makeItem("home_normal.png", "home_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuHomeCallback));
    reef::MenuItemSprite* play = makeItem("play_normal.png", "play_selected.png",
                                          reef::bindMember(this, &GameScene::menuPlayCallback));
    reef::MenuItemSprite* sound = makeSoundItem();
    reef::MenuItemSprite* select =
        makeItem("select_level_normal.png", "select_level_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuSelectLevelCallback));
    reef::MenuItemSprite* aimGuide = makeAimGuideItem();
    // Replay is the anchor of the whole menu. It needs its position first, since home, play, sound
    // and select are placed relative to it, and the aim guide relative to sound.
    replay->setPosition(toFloat(Layout::HALF_WIDTH),
                        toFloat(Layout::HALF_HEIGHT - rules().pauseMenuGap));
    LayoutUtils::outCentreLeft(replay, home, g, 0);
    LayoutUtils::outCentreRight(replay, play, g, 0);
    LayoutUtils::onLeftBottom(replay, sound, -g, -rules().pauseRowsDown * g);
    LayoutUtils::onRightBottom(replay, select, g, -rules().pauseRowsDown * g);
    // A third row, centred under replay between sound and select level.
    LayoutUtils::onRightBottom(sound, aimGuide, g, -rules().pauseRowsDown * g);
    reef::Menu* menu = reef::Menu::create(replay, home, play, sound, select, aimGuide, nullptr);
    menu->setFirstFocus(play);
    menu->setPosition(0, 0);
    pauseLayer->addChild(menu, 2);
}

void NumberedLevelScene::initResultLayers() {
    // Both layers must exist before the two init calls below, which fill them through these
    // members.
    levelClearedLayer = addOverlayLayer(Z_OVERLAY, true);
    levelFailedLayer = addOverlayLayer(Z_OVERLAY, true);
    initLevelClearedLayer();
    initLevelFailedLayer();
}

void NumberedLevelScene::initLevelClearedLayer() {
    reef::Layer* layer = levelClearedLayer.get();
    reef::Sprite* bg = addBackground(layer);
    reef::Sprite* title = addPicture(layer, "level_cleared.png", Z_TITLE);
    LayoutUtils::inCentreTop(
        bg, title, static_cast<int>(TOP_GAP_FACTOR * toFloat(Layout::LEVEL_LAYER_TOP_GAP)), 0);

    reef::Sprite* middle = addPicture(layer, "large_star_black.png", Z_SLOTS);
    // The tags are how starStart finds a slot again once the level is won.
    middle->setTag(STAR_MIDDLE_TAG);
    middle->setPosition(toFloat(Layout::LEVEL_CLEARD_MID_STAR_X),
                        toFloat(Layout::LEVEL_CLEARD_MID_STAR_Y));
    reef::Sprite* left = addPicture(layer, "large_star_black.png", Z_SLOTS);
    left->setTag(STAR_LEFT_TAG);
    LayoutUtils::outCentreLeft(middle, left, Layout::LEVEL_CLEARD_STAR_GAP, 0);
    reef::Sprite* right = addPicture(layer, "large_star_black.png", Z_SLOTS);
    right->setTag(STAR_RIGHT_TAG);
    LayoutUtils::outCentreRight(middle, right, Layout::LEVEL_CLEARD_STAR_GAP, 0);

    reef::Label* scoreTitle =
        addLabel(layer, AssetsHelper::getFontDefault(), text("final_score_name"), 1.0f, Z_SLOTS);
    LayoutUtils::outCentreBottom(middle, scoreTitle, rules().clearedScoreTitleGap, 0);
    // Starts at zero and is kept as a member, so that countTotalScore can grow it to the final
    // total.
    totalScoreLabel = addLabel(layer, AssetsHelper::FONT_TOP_SCORE, "0", 1.0f, Z_SLOTS);
    LayoutUtils::outCentreBottom(scoreTitle, totalScoreLabel.get(), rules().clearedScoreGap, 0);

    reef::Sprite* badge = addPicture(layer, "new_highscore.png", Z_BADGE);
    badge->setTag(BADGE_TAG);
    LayoutUtils::onCentreTop(bg, badge, 0, BADGE_DROP);
    // Stays hidden unless countTotalScore finds newHighScore set and hands the badge to flyBadge.
    badge->setVisible(false);

    reef::MenuItemSprite* select =
        makeItem("select_level_normal.png", "select_level_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuSelectLevelCallback));
    reef::MenuItemSprite* replay =
        makeItem("replay_normal.png", "replay_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuReplayCallback));
    reef::MenuItemSprite* next =
        makeItem("next_level_normal.png", "next_level_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuNextLevelCallback));
    // The last level of a season leads back to the selection instead.
    const bool sameSeason = Season::getSeasonId(level) == Season::getSeasonId(level + 1);
    reef::Menu* menu = sameSeason ? reef::Menu::create(select, replay, next, nullptr)
                                  : reef::Menu::create(select, replay, nullptr);
    if (sameSeason) {
        // Set only when the button is really in the menu; isNextLevelOffered reads a null here as
        // the end of a season.
        clearedNextLevelItem = next;
        placeButtonRow(bg, {select, replay, next});
    } else {
        placeButtonRow(bg, {select, replay});
    }
    menu->setPosition(0, 0);
    layer->addChild(menu, Z_SLOTS);
}

void NumberedLevelScene::initLevelFailedLayer() {
    reef::Layer* layer = levelFailedLayer.get();
    reef::Sprite* bg = addBackground(layer);
    reef::Sprite* title = addPicture(layer, "level_failed.png", Z_TITLE);
    LayoutUtils::inCentreTop(
        bg, title, static_cast<int>(TOP_GAP_FACTOR * toFloat(Layout::LEVEL_LAYER_TOP_GAP)), 0);
    addFailedContent(bg, title);

    reef::MenuItemSprite* select =
        makeItem("select_level_normal.png", "select_level_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuSelectLevelCallback));
    reef::MenuItemSprite* replay =
        makeItem("replay_normal.png", "replay_selected.png",
                 reef::bindMember(this, &NumberedLevelScene::menuReplayCallback));
    nextLevelItem = makeItem("next_level_normal.png", "next_level_selected.png",
                             reef::bindMember(this, &NumberedLevelScene::menuNextLevelCallback));
    failedRowBackground = bg;
    // The row must be filled before showNextLevelItem runs, as that call lays it out.
    failedRow = {select, replay, nextLevelItem.get()};
    // A first state from the stored unlocks alone; the reward is taken into account once the level
    // has been lost. The range test comes first, so level 401 is never looked up.
    showNextLevelItem(level < LAST_LEVEL && isUnlocked(level + 1));
    reef::Menu* menu = reef::Menu::create(select, replay, nextLevelItem.get(), nullptr);
    menu->setPosition(0, 0);
    layer->addChild(menu, Z_TITLE);
}

void NumberedLevelScene::showNextLevelItem(bool shown) {
    // The item is null until initLevelFailedLayer has made it, and then there is no row to lay
    // out.
    if (!nextLevelItem) {
        return;
    }
    // The item stays in failedRow even when hidden, so its visibility is all that differs between
    // the two layouts and has to be set before the row is placed.
    nextLevelItem->setVisible(shown);
    placeButtonRow(failedRowBackground, failedRow);
}

// ---------------------------------------------------------------- level won

void NumberedLevelScene::levelCleared() {
    state = STATE_CLEARED;
    maskLayer->setVisible(true);
    // Nothing is saved yet at this point; the record and unlocks are written by the callback
    // handed to popIn.
    popIn(levelClearedLayer.get(), reef::CallFuncN::create(reef::bindMember(
                                       this, &NumberedLevelScene::levelClearedCallback)));
    AudioManager::playWin();
}

// Gives the point from which a star flies to its slot. showStar moves it by the same offset in the
// other direction, so it lands exactly on the slot: with an offset of 60, a slot at (240, 400)
// gives a start at (180, 340). Without a slot, the origin is used in its place.
reef::Vec2 NumberedLevelScene::starStart(int tag) const {
    const auto o = toFloat(Layout::LEVEL_CLEARD_STAR_OFFSET);
    reef::Node* slot = levelClearedLayer->getChildByTag(tag);
    const reef::Vec2 at = slot ? slot->getPosition() : reef::Vec2();
    return reef::Vec2(at.x - o, at.y - o);
}

void NumberedLevelScene::levelClearedCallback(reef::Node*) {
    const GameModes mode = rules().mode;
    AchivementManager* records = AchivementManager::sharedAchivementManager();
    const int stars = gameLayer->getStarCount();
    const uint32_t total = totalScore();
    // The old best must be read before save below, and the flag set before countTotalScore, which
    // runs at once when there are no stars. Equalling the best does not count as a new high score.
    if (total > records->getScore(mode, level)) {
        newHighScore = true;
    }
    // Starts a chain in which each landed star launches the next or ends with the score count.
    // With two stars, the left one lands, showSecondStarCallback sends the middle one, and
    // showThirdStarCallback sees a count of 2 and counts the score.
    if (stars >= 1) {
        showStar(starStart(STAR_LEFT_TAG), &NumberedLevelScene::showSecondStarCallback);
    } else {
        countTotalScore();
    }
    // Saved without waiting for the stars, so the result is stored even if the screen is left
    // during the animation.
    records->save(mode, level, Record::make(stars, total));
    storeCurrentLevel(level);
    if (level < LAST_LEVEL) {
        unlockLevel(level + 1);
    }
    // Asked after the save, so that the stars just won can count towards opening a season.
    const int season = Season::getUnlockSeason(mode, records->getAllStar(mode));
    reef::logDebug("Current Max Season : %d", season);
    storeMaxSeason(season);
    if (level != NO_AD_LEVEL_ONE && level != NO_AD_LEVEL_TWO) {
        GamePlatform::showSpotAD();
    }
}

// Shrinking and moving run side by side, and the callback follows the move alone. In puzzle mode
// the move takes 0.6 s and the shrink 0.7 s, so the callback comes 0.1 s before full size is
// reached. CallFuncN passes the star itself, which is how the callbacks know where to place the
// burst.
void NumberedLevelScene::showStar(reef::Vec2 position,
                                  void (NumberedLevelScene::*callback)(reef::Node*)) {
    reef::Sprite* star = addPicture(levelClearedLayer.get(), "large_star.png", Z_SLOTS);
    const auto o = toFloat(Layout::LEVEL_CLEARD_STAR_OFFSET);
    star->setPosition(position);
    star->setScale(PanelPop::startScale(star, STAR_START_SCALE));
    // The puzzle star moves on before it has finished shrinking, so the next one starts early.
    star->runAction(reef::Spawn::create(
        reef::ScaleTo::create(STAR_SHRINK_TIME, 1.0f),
        reef::Sequence::create(reef::MoveBy::create(rules().starMoveTime, reef::Vec2(o, o)),
                               reef::CallFuncN::create(reef::bindMember(this, callback)), nullptr),
        nullptr));
}

// Runs when the left star has landed; the name refers to the star it may launch next.
void NumberedLevelScene::showSecondStarCallback(reef::Node* star) {
    showStarExploading(star->getPosition());
    if (gameLayer->getStarCount() <= 1) {
        countTotalScore();
    } else {
        showStar(starStart(STAR_MIDDLE_TAG), &NumberedLevelScene::showThirdStarCallback);
    }
}

void NumberedLevelScene::showThirdStarCallback(reef::Node* star) {
    showStarExploading(star->getPosition());
    if (gameLayer->getStarCount() <= 2) {
        countTotalScore();
    } else {
        showStar(starStart(STAR_RIGHT_TAG), &NumberedLevelScene::showThirdStarEndCallback);
    }
}

void NumberedLevelScene::showThirdStarEndCallback(reef::Node* star) {
    showStarExploading(star->getPosition());
    countTotalScore();
}

void NumberedLevelScene::showStarExploading(reef::Vec2 position) {
    addStarBurst(levelClearedLayer.get(), position);
}

// The common end of the star chain, reached once per win whether 0, 1, 2 or 3 stars were earned.
void NumberedLevelScene::countTotalScore() {
    totalScoreLabel->runAction(glowkit::PLabelGrowTo::actionWithDuration(
        SCORE_COUNT_TIME, static_cast<int>(totalScore())));
    reef::Node* badge = levelClearedLayer->getChildByTag(BADGE_TAG);
    if (!newHighScore || badge == nullptr) {
        return;
    }
    flyBadge(badge, reef::CallFuncN::create(
                        reef::bindMember(this, &NumberedLevelScene::showHighScoreCallback)));
}

void NumberedLevelScene::showHighScoreCallback(reef::Node* badge) {
    showStarExploading(badge->getPosition());
}

// ---------------------------------------------------------------- level lost

reef::ActionInterval* NumberedLevelScene::failedDelay(float seconds) const {
    // Turning by zero degrees changes nothing on screen and merely fills the time before the next
    // action in the sequence.
    return reef::RotateBy::create(seconds, 0.0f);
}

void NumberedLevelScene::levelFailed() {
    state = STATE_FAILED;
    // Requested before the delay starts; whether a reward was earned is looked up later, through
    // isNextLevelOpen.
    GamePlatform::showRewardAD();
    // The wait grows with the height of the board. At the puzzle rate of 0.07 s per row, 10 rows
    // give 0.7 s.
    const float rows = static_cast<float>(gameLayer->getGrid()->getRealRow());
    levelFailedLayer->runAction(reef::Sequence::create(
        failedDelay(rows * rules().failedDelayPerRow),
        reef::CallFuncN::create(reef::bindMember(this, &NumberedLevelScene::levelFailedCallback)),
        nullptr));
    gameLayer->frozenAllBubbles();
    AudioManager::playLose();
}

void NumberedLevelScene::levelFailedCallback(reef::Node*) {
    maskLayer->setVisible(true);
    // The row is laid out as the panel will show it, so its buttons do not jump once it is up.
    showNextLevelItem(isNextLevelOpen());
    popIn(levelFailedLayer.get(), reef::CallFuncN::create(reef::bindMember(
                                      this, &NumberedLevelScene::levelFailedFinalCallback)));
}

void NumberedLevelScene::levelFailedFinalCallback(reef::Node*) {
    beforeNextLevelShown();
    // Asked a second time because the reward may have arrived while the panel was popping in.
    showNextLevelItem(isNextLevelOpen());
    // Must follow the last isNextLevelOpen call, which would otherwise miss the reward; clearing
    // it keeps one reward from opening the item after a later loss.
    PlatformUtils::resetRewardInfo();
}

bool NumberedLevelScene::isNextLevelOpen() const {
    // An earned reward is enough even if the next level is still locked.
    return PlatformUtils::getRewardInfo() || (level < LAST_LEVEL && isUnlocked(level + 1));
}

// ---------------------------------------------------------------- menu items

void NumberedLevelScene::menuHomeCallback(reef::Ref*) {
    SceneRouter::goTo(TARGET_MENU, FADE_LEAVE);
}

void NumberedLevelScene::menuReplayCallback(reef::Ref*) {
    // The new scene reads the stored current level in its own beginInit, so no level is passed
    // here.
    SceneRouter::replace(newScene(), FADE_REPLAY);
}

void NumberedLevelScene::menuNextLevelCallback(reef::Ref*) {
    if (level < LAST_LEVEL) {
        // Must be stored before newScene is called, since the new scene picks its level from
        // there. The unlock matters when the item was offered only for a reward. On the last level
        // nothing is stored and the current level is opened again.
        storeCurrentLevel(level + 1);
        unlockLevel(level + 1);
    }
    SceneRouter::replace(newScene(), FADE_NEXT_LEVEL);
}

void NumberedLevelScene::menuSelectLevelCallback(reef::Ref*) {
    // The target passed to goTo carries no mode, so the mode has to be recorded separately before
    // leaving. The sender is unused, which lets leaveUnplayable and leaveResult call this with
    // null.
    GameConfig::setCurrentGameMode(rules().mode);
    SceneRouter::goTo(TARGET_WORLD_SELECT, FADE_LEAVE);
}
