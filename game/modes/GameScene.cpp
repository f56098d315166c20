#include "game/modes/GameScene.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "engine/core/Director.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "game/board/Layout.h"
#include "game/persist/Config.h"
#include "game/present/TextFactory.h"
#include "game/util/ToFloat.h"

namespace {
const char* soundPicture() {
    return Config::isSoundOn() ? "sound_normal.png" : "sound_disable.png";
}
}  // namespace

bool GameScene::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    beginInit();
    state = STATE_PLAYING;
    newHighScore = false;
    const Orders z = orders();

    reef::Sprite* background = reef::Sprite::createWithSpriteFrameName("play_bg.png");
    if (background == nullptr) {
        return false;
    }
    background->setPosition(toFloat(Layout::HALF_WIDTH), toFloat(Layout::HALF_HEIGHT));
    addChild(background, 0);

    maskLayer = reef::LayerColor::create(reef::Color4B(0, 0, 0, MASK_ALPHA));
    maskLayer->setPosition(0, 0);
    maskLayer->setVisible(false);
    addChild(maskLayer.get(), z.mask);

    pauseLayer = addOverlayLayer(1.0f, 0, z.overlay);
    placePauseLayer();
    initPauseLayer();
    initResultLayers();
    afterOverlays();

    BubbleGrid* board = loadBoard();
    if (board == nullptr) {
        return false;
    }
    gameLayer = createGameLayer(board);
    if (!gameLayer) {
        return false;
    }
    addChild(gameLayer.get(), z.game);
    afterGameLayer();

    schedule(reef::bindMember(this, &GameScene::step), STEP_INTERVAL, "step");
    beforePauseButton();
    addPauseButton();
    registerTouches();
    listenToKeys();
    return true;
}

void GameScene::placePauseLayer() {
    if (pausePops()) {
        pauseLayer->setPosition(0, 0);
        pauseLayer->setScale(OVERLAY_START_SCALE);
    } else {
        pauseLayer->setPosition(0, -toFloat(Layout::HALF_HEIGHT));
    }
}

reef::Layer* GameScene::addOverlayLayer(float scale, float y, int z) {
    reef::Layer* layer = reef::Layer::create();
    layer->setPosition(0, y);
    layer->setScale(scale);
    layer->setVisible(false);
    addChild(layer, z);
    return layer;
}

void GameScene::addPauseButton() {
    reef::MenuItemSprite* pause = makeItem("pause_normal.png", "pause_selected.png",
                                           reef::bindMember(this, &GameScene::menuPauseCallback));
    if (pause == nullptr) {
        return;
    }
    pause->setPosition(toFloat(Layout::MENU_PAUSE_X), toFloat(Layout::MENU_PAUSE_Y));
    reef::Menu* menu = reef::Menu::create(pause, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, orders().pauseMenu);
}

void GameScene::registerTouches() {
    touchListener = reef::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = reef::bindMember(this, &GameScene::onTouchBegan);
    touchListener->onTouchMoved = reef::bindMember(this, &GameScene::onTouchMoved);
    touchListener->onTouchEnded = reef::bindMember(this, &GameScene::onTouchEnded);
    reef::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener.get(), this);
}

void GameScene::listenToKeys() {
    reef::EventListenerKeyboard* keys = reef::EventListenerKeyboard::create();
    keys->onKeyReleased = reef::bindMember(this, &GameScene::onKeyReleased);
    reef::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                              this);
}

// On a phone the back key is how a player stops in the middle of a level: it opens the pause
// overlay as its button does, and closes it again as its play item does.
void GameScene::onKeyReleased(reef::KeyCode key, reef::Event*) {
    if (key != reef::KeyCode::KEY_BACK && key != reef::KeyCode::KEY_ESCAPE) {
        return;
    }
    if (state == STATE_PAUSED) {
        menuPlayCallback(nullptr);
    } else {
        menuPauseCallback(nullptr);
    }
}

reef::MenuItemSprite* GameScene::makeItem(const char* normal, const char* selected,
                                          std::function<void(reef::Ref*)> callback) {
    reef::Sprite* normalPicture = reef::Sprite::createWithSpriteFrameName(normal);
    reef::Sprite* selectedPicture = reef::Sprite::createWithSpriteFrameName(selected);
    if (normalPicture == nullptr || selectedPicture == nullptr) {
        return nullptr;
    }
    return reef::MenuItemSprite::create(normalPicture, selectedPicture, std::move(callback));
}

reef::MenuItemSprite* GameScene::makeSoundItem() {
    return makeItem(soundPicture(), "sound_selected.png",
                    reef::bindMember(this, &GameScene::menuMuteCallback));
}

reef::Sprite* GameScene::addBackground(reef::Layer* layer) {
    reef::Sprite* bg = reef::Sprite::createWithSpriteFrameName("level_layer_bg.png");
    if (bg == nullptr) {
        // The overlay still places its pieces around an empty picture.
        bg = reef::Sprite::create();
    }
    bg->setPosition(toFloat(Layout::LEVEL_LAYER_BG_X), toFloat(Layout::LEVEL_LAYER_BG_Y));
    layer->addChild(bg, 0);
    return bg;
}

reef::Sprite* GameScene::addPicture(reef::Node* parent, const char* frame, int z) {
    reef::Sprite* sprite = reef::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        sprite = reef::Sprite::create();
    }
    parent->addChild(sprite, z);
    return sprite;
}

void GameScene::flyBadge(reef::Node* badge, reef::CallFuncN* then) {
    const auto o = toFloat(Layout::LEVEL_CLEARD_STAR_OFFSET);
    const reef::Vec2 home = badge->getPosition();
    badge->setVisible(true);
    badge->setPosition(home.x + o, home.y - o);
    badge->setScale(BADGE_START_SCALE);
    badge->runAction(reef::Sequence::create(
        reef::Spawn::create(reef::ScaleTo::create(BADGE_MOVE_TIME, 1.0f),
                            reef::MoveBy::create(BADGE_MOVE_TIME, reef::Vec2(-o, o)), nullptr),
        then, nullptr));
}

void GameScene::addStarBurst(reef::Node* parent, reef::Vec2 at) {
    if (reef::ParticleSystem* burst =
            reef::ParticleSystem::create("effects/star_exploding.plist")) {
        burst->setPosition(at);
        burst->setAutoRemoveOnFinish(true);
        parent->addChild(burst, 1);
    }
}

reef::Label* GameScene::addLabel(reef::Node* parent, const std::string& font,
                                 const std::string& text, float scale, int z) {
    reef::Label* label = reef::Label::createWithBMFont(font, text);
    label->setScale(scale);
    parent->addChild(label, z);
    return label;
}

const char* GameScene::text(const char* key) {
    return TextFactory::sharedInstance()->get(key);
}

void GameScene::popIn(reef::Node* layer, reef::CallFuncN* then) {
    layer->setVisible(true);
    layer->runAction(reef::Sequence::create(reef::ScaleTo::create(POP_UP_TIME, POP_UP_SCALE),
                                            reef::ScaleTo::create(POP_SETTLE_TIME, 1.0f), then,
                                            nullptr));
}

// ---------------------------------------------------------------- life on screen

void GameScene::onEnter() {
    reef::Layer::onEnter();
    if (*logName() != '\0') {
        reef::log("%s onEnter", logName());
    }
}

void GameScene::onEnterTransitionDidFinish() {
    reef::Layer::onEnterTransitionDidFinish();
    if (*logName() != '\0') {
        reef::log("%s: transition did finish", logName());
    }
}

void GameScene::onExit() {
    if (*logName() != '\0') {
        reef::log("%s onExit", logName());
    }
    if (gameLayer) {
        gameLayer->saveStatisticsData();
    }
    reef::Layer::onExit();
}

void GameScene::cleanup() {
    // The listener's handlers hold this screen.
    if (touchListener) {
        reef::Director::getInstance().getEventDispatcher().removeEventListener(touchListener.get());
        touchListener->clearCallbacks();
        touchListener = nullptr;
    }
    reef::Layer::cleanup();
}

// ---------------------------------------------------------------- play

void GameScene::step(float) {
    if (state != STATE_PLAYING && state != STATE_PAUSED) {
        return;
    }
    if (gameLayer->isLevelCleared()) {
        onCleared();
    } else if (gameLayer->isLevelFailed()) {
        onFailed();
    }
}

bool GameScene::onTouchBegan(reef::Touch*, reef::Event*) {
    return true;
}

void GameScene::onTouchMoved(reef::Touch* touch, reef::Event*) {
    if (state == STATE_PLAYING) {
        gameLayer->rotateShooter(touch->getLocation().x, touch->getLocation().y);
    }
}

void GameScene::onTouchEnded(reef::Touch* touch, reef::Event*) {
    const reef::Vec2 at = touch->getLocation();
    if (state == STATE_PLAYING) {
        gameLayer->shoot(at.x, at.y);
    }
    if (state == STATE_PLAYING &&
        gameLayer->isClickShooterBottom(static_cast<int>(at.x), static_cast<int>(at.y))) {
        gameLayer->switchBubble();
    }
}

// ---------------------------------------------------------------- pause overlay

void GameScene::menuPauseCallback(reef::Ref*) {
    if (state != STATE_PLAYING) {
        return;
    }
    gameLayer->setPaused(true);
    maskLayer->setVisible(true);
    pauseLayer->setVisible(true);
    pauseLayer->stopAllActions();
    if (pausePops()) {
        popIn(pauseLayer.get(), nullptr);
    } else {
        pauseLayer->runAction(reef::MoveTo::create(SLIDE_TIME, reef::Vec2(0, 0)));
    }
    state = STATE_PAUSED;
}

void GameScene::menuPlayCallback(reef::Ref*) {
    // A result overlay over the pause overlay has the last word.
    if (state != STATE_PAUSED) {
        return;
    }
    state = STATE_PLAYING;
    gameLayer->setPaused(false);
    maskLayer->setVisible(false);
    pauseLayer->stopAllActions();
    reef::ActionInterval* away =
        pausePops() ? static_cast<reef::ActionInterval*>(
                          reef::ScaleTo::create(POP_UP_TIME, OVERLAY_START_SCALE))
                    : static_cast<reef::ActionInterval*>(reef::MoveTo::create(
                          SLIDE_TIME, reef::Vec2(0, -toFloat(Layout::HALF_HEIGHT))));
    pauseLayer->runAction(reef::Sequence::create(
        away, reef::CallFunc::create(reef::bindMember(this, &GameScene::pauseLayerHidden)),
        nullptr));
}

void GameScene::pauseLayerHidden() {
    pauseLayer->setVisible(false);
}

void GameScene::menuMuteCallback(reef::Ref* sender) {
    Config::toggleSound();
    auto* item = dynamic_cast<reef::MenuItemSprite*>(sender);
    if (item == nullptr) {
        return;
    }
    if (reef::Sprite* picture = reef::Sprite::createWithSpriteFrameName(soundPicture())) {
        item->setNormalImage(picture);
    }
}
