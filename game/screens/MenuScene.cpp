/*
 * Builds the main menu and carries the player from it to the next scene. init() loads the
 * pictures, then adds backgrounds, logo, items and the hidden exit dialog, and listens for keys
 * last. A tap on a mode item or on the records item sets leaving, slides the items and the logo
 * off the screen and, once the logo has faded, runs the tapped item's own callback, which replaces
 * the scene. The sound switch and the exit dialog work in place: exitShown decides what the back
 * key does and blocks the sound switch while the dialog is open.
 */
#include "game/screens/MenuScene.h"

#include <vector>

#include "engine/core/CallFunc.h"
#include "engine/core/Callback.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/FadeIn.h"
#include "engine/core/FadeOut.h"
#include "engine/core/Hide.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/MoveTo.h"
#include "engine/core/ScaleTo.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/BubbleUtils.h"
#include "game/board/Layout.h"
#include "game/host/PlatformUtils.h"
#include "game/module/GameModule.h"
#include "game/persist/Config.h"
#include "game/persist/GameConfig.h"
#include "game/present/AssetsHelper.h"
#include "game/present/LayoutUtils.h"
#include "game/present/PanelPop.h"
#include "game/present/TouchShield.h"
#include "game/screens/AchivementScene.h"
#include "game/screens/LoadingScene.h"
#include "game/screens/ScreenSprites.h"
#include "game/screens/WorldSelectScene.h"

namespace {

struct MainItem {
    int tag;
    const char* normal;
    const char* selected;
};

// The four mode items, top to bottom, each below the one before.
constexpr MainItem MODE_ITEMS[] = {
    {MenuScene::TAG_CONTINUE, "continue_normal.png", "continue_selected.png"},
    {MenuScene::TAG_PUZZLE, "puzzle_normal.png", "puzzle_selected.png"},
    {MenuScene::TAG_CLASSICAL, "classical_normal.png", "classical_selected.png"},
    {MenuScene::TAG_ARCADE, "arcade_normal.png", "arcade_selected.png"},
};

// MODE_PUZZLE leaves the switch and shares the final return with any value outside the enum, so
// the caller gets a game target whatever mode is stored.
TargetScenes targetOfMode(GameModes mode) {
    switch (mode) {
        case MODE_CLASSICAL:
            return TARGET_CLASSICAL;
        case MODE_ARCADE:
            return TARGET_ARCADE;
        case MODE_PUZZLE:
            break;
    }
    return TARGET_PUZZLE;
}

// Earlier actions are stopped first, because a drop or shake still running would go on setting the
// position against this move. Anything that has to run beside the move must therefore be started
// after this call.
void moveAway(reef::Node* node, float x, float y) {
    if (node == nullptr) {
        return;
    }
    node->stopAllActions();
    node->runAction(reef::MoveTo::create(MenuScene::LEAVE_SECONDS, reef::Vec2(x, y)));
}

}  // namespace

reef::Scene* MenuScene::scene() {
    reef::Scene* scene = reef::Scene::create();
    if (MenuScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

MenuScene* MenuScene::create() {
    return reef::initialised(new MenuScene());
}

MenuScene::~MenuScene() {
    reef::logDebug("MenuScene deconstructor begin");
    reef::logDebug("MenuScene deconstructor end");
}

// The order matters: the pictures are loaded before anything asks for a frame by name, and the key
// listener comes last because its handler uses mainMenu, dimLayer and exitLayer without checking
// them. A failed base init() stops before any of this.
bool MenuScene::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    reef::logDebug("MenuScene init");
    AssetsHelper::loadMenuScene();
    addBackgrounds();
    addLogo();
    addMainMenu();
    addExitDialog();
    listenToKeys();
    return true;
}

void MenuScene::addBackgrounds() {
    ScreenSprites::addFrame(this, "menu_bg.png", Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
    backgroundLayer = reef::Layer::create();
    ScreenSprites::addFrame(backgroundLayer.get(), "background.png", Layout::HALF_WIDTH,
                            Layout::HALF_HEIGHT);
    addChild(backgroundLayer.get());
}

void MenuScene::addLogo() {
    reef::Sprite* logo = reef::Sprite::createWithSpriteFrameName(
        AssetsHelper::isChinese() ? "logo_cn.png" : "logo.png");
    if (logo == nullptr) {
        return;
    }
    // The logo starts just above the top edge: one 200 high has its centre 100 above HEIGHT, so
    // its lower edge touches the top of the screen.
    logo->setPosition(Layout::MENU_LOGO_X, Layout::HEIGHT + logo->getContentSize().height / 2);
    logo->setOpacity(0);
    addChild(logo, MENU_Z, TAG_LOGO);
    logo->runAction(reef::Sequence::create(
        reef::MoveTo::create(LOGO_DROP_SECONDS,
                             reef::Vec2(Layout::MENU_LOGO_X, Layout::MENU_LOGO_Y)),
        reef::CallFunc::create(reef::bindMember(this, &MenuScene::spriteShakeCallback)), nullptr));
    logo->runAction(reef::FadeIn::create(LOGO_DROP_SECONDS));
}

// The mode items and the records item share menuTouchCallback() and are told apart by tag alone,
// so an item without its tag would act as Continue. The sound item has its own callback because it
// must not leave the menu.
void MenuScene::addMainMenu() {
    std::vector<reef::MenuItem*> items;
    reef::Node* above = nullptr;
    for (const MainItem& entry : MODE_ITEMS) {
        reef::MenuItemSprite* item = ScreenSprites::item(
            entry.normal, entry.selected, reef::bindMember(this, &MenuScene::menuTouchCallback));
        item->setTag(entry.tag);
        if (above == nullptr) {
            item->setPosition(Layout::MENU_BUTTON_TOP_X, Layout::MENU_BUTTON_TOP_Y);
        } else {
            LayoutUtils::outCentreBottom(above, item, ITEM_GAP, 0);
        }
        above = item;
        items.push_back(item);
    }
    reef::MenuItemSprite* rank =
        ScreenSprites::item("rank_normal.png", "rank_selected.png",
                            reef::bindMember(this, &MenuScene::menuTouchCallback));
    rank->setTag(TAG_RANK);
    rank->setPosition(Layout::MENU_RANK_X, Layout::MENU_RANK_Y);
    items.push_back(rank);
    reef::MenuItemSprite* sound = ScreenSprites::item(
        Config::isSoundOn() ? SOUND_ON_FRAME : SOUND_OFF_FRAME, "sound_selected.png",
        reef::bindMember(this, &MenuScene::menuSoundCallback));
    sound->setTag(TAG_SOUND);
    sound->setPosition(Layout::MENU_SOUND_X, Layout::MENU_SOUND_Y);
    items.push_back(sound);
    mainMenu = reef::Menu::createWithArray(items);
    addChild(mainMenu.get(), MENU_Z);
}

void MenuScene::addExitDialog() {
    dimLayer = reef::LayerColor::create(reef::Color4B(0, 0, 0, DIM_ALPHA));
    dimLayer->setVisible(false);
    addChild(dimLayer.get(), DIM_Z);
    // The dim screen under the dialog takes every tap that misses the dialog's items, and goes
    // the moment the dialog is closed.
    TouchShield::cover(dimLayer.get());

    // The dialog grows from and shrinks to the centre of the screen.
    exitLayer = reef::Layer::create();
    PanelPop::centreOnScreen(exitLayer.get());
    exitLayer->setScale(EXIT_HIDDEN_SCALE);
    exitLayer->setVisible(false);
    addChild(exitLayer.get(), EXIT_Z);

    reef::Sprite* frame = ScreenSprites::addFrame(exitLayer.get(), "exit_bg.png",
                                                  Layout::HALF_WIDTH, Layout::HALF_HEIGHT);
    // The three items are placed against the frame, so without it the dialog stays without items
    // and only the back key closes it.
    if (frame == nullptr) {
        return;
    }
    auto* yes = ScreenSprites::item("yes_normal.png", "yes_selected.png",
                                    reef::bindMember(this, &MenuScene::menuCloseCallback));
    LayoutUtils::inLeftBottom(frame, yes, Layout::EXIT_LAYER_LEFT_GAP,
                              Layout::EXIT_LAYER_BOTTOM_GAP);
    auto* no = ScreenSprites::item("no_normal.png", "no_selected.png",
                                   reef::bindMember(this, &MenuScene::menuCancelCallback));
    LayoutUtils::inRightBottom(frame, no, Layout::EXIT_LAYER_RIGHT_GAP,
                               Layout::EXIT_LAYER_BOTTOM_GAP);
    auto* rate = ScreenSprites::item("rate_me_normal.png", "rate_me_selected.png",
                                     reef::bindMember(this, &MenuScene::menuRateMeCallback));
    // Its top stands above the frame's top edge by the gap.
    LayoutUtils::inCentreTop(frame, rate, -Layout::EXIT_LAYER_TOP_GAP, 0);
    reef::Menu* dialog = reef::Menu::createWithArray({yes, no, rate});
    // Enter pressed twice by a player who only wanted the focus must not end the game.
    dialog->setFirstFocus(no);
    exitLayer->addChild(dialog);
}

void MenuScene::listenToKeys() {
    reef::EventListenerKeyboard* keys = reef::EventListenerKeyboard::create();
    keys->onKeyReleased = reef::bindMember(this, &MenuScene::onKeyReleased);
    reef::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                              this);
}

void MenuScene::onEnter() {
    reef::Layer::onEnter();
    reef::logDebug("MenuScene onEnter");
}

void MenuScene::onEnterTransitionDidFinish() {
    reef::Layer::onEnterTransitionDidFinish();
    reef::logDebug("MenuScene: transition did finish");
}

void MenuScene::onExit() {
    reef::logDebug("MenuScene onExit");
    reef::Layer::onExit();
}

// M goes the same way as a tap on the sound item. Back toggles the dialog by exitShown, not by
// visibility, because the layer is still visible while it shrinks; pressing back in that time
// opens it again.
void MenuScene::onKeyReleased(reef::KeyCode key, reef::Event*) {
    if (key == reef::KeyCode::KEY_M) {
        menuSoundCallback(soundItem());
        return;
    }
    if (key != reef::KeyCode::KEY_BACK) {
        return;
    }
    if (exitShown) {
        hideExitDialog();
    } else {
        showExitDialog();
    }
}

void MenuScene::showExitDialog() {
    exitShown = true;
    dimLayer->setVisible(true);
    exitLayer->setVisible(true);
    // This also drops a shrink in progress together with its final Hide, which would otherwise
    // make the reopened dialog vanish. The growth then starts from whatever scale the shrink had
    // reached.
    exitLayer->stopAllActions();
    exitLayer->runAction(reef::Sequence::create(
        reef::ScaleTo::create(EXIT_GROW_SECONDS,
                              PanelPop::overshoot(exitLayer.get(), EXIT_POP_SCALE)),
        reef::ScaleTo::create(EXIT_SETTLE_SECONDS, 1.0f), nullptr));
}

// exitShown and the dim layer change at once, so the sound key works again while the dialog is
// still shrinking. The dialog itself is hidden by the last action, after 0.3 seconds, or it would
// disappear without shrinking.
void MenuScene::hideExitDialog() {
    exitShown = false;
    dimLayer->setVisible(false);
    exitLayer->stopAllActions();
    exitLayer->runAction(
        reef::Sequence::create(reef::ScaleTo::create(EXIT_SHRINK_SECONDS, EXIT_HIDDEN_SCALE),
                               reef::Hide::create(), nullptr));
}

// Starts the leave at most once: leaving is never reset, so a second tap during the half second of
// animation is ignored. A null sender, or one that is not a node, fails the cast and changes
// nothing.
void MenuScene::menuTouchCallback(reef::Ref* item) {
    auto* node = dynamic_cast<reef::Node*>(item);
    if (node == nullptr || leaving) {
        return;
    }
    leaving = true;
    leaveThrough(node->getTag());
}

void MenuScene::leaveThrough(int tag) {
    const float w = static_cast<float>(Layout::WIDTH);
    const float h = static_cast<float>(Layout::HEIGHT);
    // The mode items leave alternately to the right and to the left, the two small ones down.
    for (reef::Node* item : mainMenu->getChildren()) {
        const reef::Size size = item->getContentSize();
        switch (item->getTag()) {
            case TAG_CONTINUE:
            case TAG_CLASSICAL:
                // Half the width past the edge hides the item completely: one 300 wide ends with
                // its centre 150 beyond WIDTH and its left side on the edge.
                moveAway(item, w + size.width / 2, item->getPositionY());
                break;
            case TAG_PUZZLE:
            case TAG_ARCADE:
                moveAway(item, -size.width / 2, item->getPositionY());
                break;
            case TAG_RANK:
                moveAway(item, Layout::MENU_RANK_X, -size.height / 2);
                break;
            case TAG_SOUND:
                moveAway(item, Layout::MENU_SOUND_X, -size.height / 2);
                break;
            default:
                break;
        }
    }
    reef::Node* logo = getChildByTag(TAG_LOGO);
    // With no logo there is no fade to wait for, so the scene changes at once, without waiting for
    // the items to slide out.
    if (logo == nullptr) {
        runTappedItem(tag);
        return;
    }
    // moveAway() has to come before the fade-out is started, because it stops all actions of the
    // logo. That also ends a drop in progress, so its shake callback no longer fires.
    moveAway(logo, Layout::MENU_LOGO_X, h + logo->getContentSize().height / 2);
    auto next = reef::bindMember(this, &MenuScene::runTappedItem);
    logo->runAction(reef::Sequence::create(reef::FadeOut::create(LEAVE_SECONDS),
                                           reef::CallFunc::create([next, tag] { next(tag); }),
                                           nullptr));
}

// Continue has no case of its own and is the default. TAG_SOUND does not come here, as its item
// uses another callback.
void MenuScene::runTappedItem(int tag) {
    switch (tag) {
        case TAG_PUZZLE:
            menuPuzzleCallback();
            break;
        case TAG_ARCADE:
            menuArcadeCallback();
            break;
        case TAG_RANK:
            menuAchivementCallback();
            break;
        case TAG_CLASSICAL:
            menuClassicalCallback();
            break;
        default:
            menuContinueCallback();
            break;
    }
}

void MenuScene::menuContinueCallback() {
    const GameModes mode = GameConfig::getGameMode();
    reef::logDebug("MenuScene gamemode:%d", static_cast<int>(mode));
    LoadingScene::show(targetOfMode(mode));
}

// Puzzle and classical open the same world select, and the stored mode is the only difference
// between the two calls, so it is set before the scene is built.
void MenuScene::menuPuzzleCallback() {
    GameConfig::setCurrentGameMode(MODE_PUZZLE);
    reef::Director::getInstance().replaceScene(WorldSelectScene::scene());
}

void MenuScene::menuClassicalCallback() {
    GameConfig::setCurrentGameMode(MODE_CLASSICAL);
    reef::Director::getInstance().replaceScene(WorldSelectScene::scene());
}

void MenuScene::menuArcadeCallback() {
    GameConfig::setCurrentGameMode(MODE_ARCADE);
    LoadingScene::show(TARGET_ARCADE);
}

void MenuScene::menuAchivementCallback() {
    reef::Director::getInstance().replaceScene(AchivementScene::scene());
}

reef::MenuItemSprite* MenuScene::soundItem() const {
    return dynamic_cast<reef::MenuItemSprite*>(mainMenu->getChildByTag(TAG_SOUND));
}

// A key press does not pass through the dim layer, so exitShown is checked here to keep M from
// switching the sound under the open dialog. The sender is ignored, which lets onKeyReleased()
// pass whatever soundItem() finds.
void MenuScene::menuSoundCallback(reef::Ref*) {
    if (exitShown) {
        return;
    }
    // The setting is switched before the picture is chosen, so the frame shows the new state; if
    // the item or the frame is missing, the sound still changes.
    Config::toggleSound();
    if (reef::MenuItemSprite* item = soundItem()) {
        if (reef::Sprite* picture = reef::Sprite::createWithSpriteFrameName(
                Config::isSoundOn() ? SOUND_ON_FRAME : SOUND_OFF_FRAME)) {
            item->setNormalImage(picture);
        }
    }
}

void MenuScene::menuCloseCallback(reef::Ref*) {
    GameModule::end();
    reef::Director::getInstance().end();
}

void MenuScene::menuCancelCallback(reef::Ref*) {
    hideExitDialog();
}

void MenuScene::menuRateMeCallback(reef::Ref*) {
    PlatformUtils::doRateMe();
}

void MenuScene::spriteShakeCallback() {
    if (reef::Node* logo = getChildByTag(TAG_LOGO)) {
        BubbleUtils::shake(logo, Layout::SHAKE_MIN, Layout::SHAKE_MAX);
    }
}
