/*
 * Builds the screen of one game and turns input, time and menu taps into calls on the game layer.
 * The number in `state` decides what gets through: handlers act on the shooter only while it is
 * STATE_PLAYING, and step() asks the layer twice a second whether the level has ended. Init order
 * matters, since the overlays and the mask must exist before the board is loaded, and the layer
 * before the polls and listeners that call it. Pausing and resuming go through menuPauseCallback
 * and menuPlayCallback, whichever device asked. Listeners are bound to the screen, so cleanup()
 * has to undo them.
 */
#include "game/modes/GameScene.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionIntervalFamily.h"
#include "engine/core/Callback.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"
#include "game/board/Layout.h"
#include "game/persist/Config.h"
#include "game/present/AssetsHelper.h"
#include "game/present/LayoutUtils.h"
#include "game/present/PanelPop.h"
#include "game/present/PictureItem.h"
#include "game/present/TextFactory.h"
#include "game/present/TouchShield.h"
#include "game/util/ToFloat.h"

namespace {
constexpr reef::Color4B PLAIN_SEA(8, 40, 64, 255);

// Reads the stored setting at each call, so a caller that has just toggled the sound gets the
// picture of the new state.
const char* soundPicture() {
    return Config::isSoundOn() ? "sound_normal.png" : "sound_disable.png";
}

const char* aimGuidePicture() {
    return Config::isAimGuideOn() ? "aim_guide_normal.png" : "aim_guide_disable.png";
}

// Swaps the normal picture of the item that was tapped. A null sender, or one that is no picture
// item, is ignored, and a missing frame leaves the old picture in place.
void showPicture(reef::Ref* sender, const char* frame) {
    auto* item = dynamic_cast<reef::MenuItemSprite*>(sender);
    if (item == nullptr) {
        return;
    }
    if (reef::Sprite* picture = reef::Sprite::createWithSpriteFrameName(frame)) {
        item->setNormalImage(picture);
    }
}
}  // namespace

// Returns false when the base layer fails, when there is no board or when no game layer can be
// made; makeGameScene then leaves the scene without this layer. A board that loads but cannot be
// played still returns true, because the screen has to stay up to show its note.
bool GameScene::init() {
    if (!reef::Layer::init()) {
        return false;
    }
    // Runs ahead of everything that draws, because it sets up the sheets the pictures come from,
    // and the mode and level.
    beginInit();
    state = STATE_PLAYING;
    newHighScore = false;
    const Orders z = orders();

    addPlayBackground();

    // Black at alpha 100 of 255, so about 39 percent dark. It starts hidden; pausing and the
    // unplayable note show it.
    maskLayer = reef::LayerColor::create(reef::Color4B(0, 0, 0, MASK_ALPHA));
    maskLayer->setPosition(0, 0);
    maskLayer->setVisible(false);
    addChild(maskLayer.get(), z.mask);

    pauseLayer = addOverlayLayer(z.overlay, pausePops());
    placePauseLayer();
    initPauseLayer();
    initResultLayers();
    afterOverlays();

    BubbleGrid* board = loadBoard();
    if (board == nullptr) {
        return false;
    }
    // Leaving here means gameLayer stays null and no poll or listener is set up, which is why
    // onExit() and cleanup() check for null.
    if (!isPlayable(board)) {
        showUnplayable();
        return true;
    }
    gameLayer = createGameLayer(board);
    if (!gameLayer) {
        return false;
    }
    addChild(gameLayer.get(), z.game);
    afterGameLayer();

    // Started only now because step() uses gameLayer without a check.
    schedule(reef::bindMember(this, &GameScene::step), STEP_INTERVAL, "step");
    beforePauseButton();
    addPauseButton();
    registerTouches();
    registerDesktopInput();
    // Interval 0 runs steerAim every frame, unlike the half-second step.
    schedule(reef::bindMember(this, &GameScene::steerAim), 0, "aim");
    return true;
}

void GameScene::addPlayBackground() {
    if (reef::Sprite* background = reef::Sprite::createWithSpriteFrameName("play_bg.png")) {
        background->setPosition(toFloat(Layout::HALF_WIDTH), toFloat(Layout::HALF_HEIGHT));
        addChild(background, 0);
        return;
    }
    // The game is still played, and left, over the plain colour of the sea.
    reef::logWarning("picture play_bg.png is missing: the game is played on a plain background");
    addChild(reef::LayerColor::create(PLAIN_SEA), 0);
}

void GameScene::showUnplayable() {
    // No shooter, no pause button and no touches: nothing here can be played, and the screen
    // leaves by itself.
    state = STATE_UNPLAYABLE;
    maskLayer->setVisible(true);
    reef::Label* note = addLabel(this, AssetsHelper::getFontDefaultSmall(), text("level_broken"),
                                 1.0f, orders().overlay);
    note->setPosition(toFloat(Layout::HALF_WIDTH), toFloat(Layout::HALF_HEIGHT));
    // Runs once, 2.5 seconds later, so the note can be read before the mode's leaveUnplayable()
    // takes the player away.
    scheduleOnce(reef::bindMember(this, &GameScene::leaveUnplayableLevel), UNPLAYABLE_NOTE_TIME,
                 "unplayable");
}

void GameScene::leaveUnplayableLevel(float) {
    leaveUnplayable();
}

// A sliding overlay waits half a screen below its place, and menuPauseCallback brings it up from
// there. One that pops stays at the origin, where addOverlayLayer put it.
void GameScene::placePauseLayer() {
    if (!pausePops()) {
        pauseLayer->setPosition(0, -toFloat(Layout::HALF_HEIGHT));
    }
}

// The layer stays hidden until popIn or menuPauseCallback shows it. A popping layer is left at a
// fifth of its size, which is the scale popIn grows it from the first time.
reef::Layer* GameScene::addOverlayLayer(int z, bool pops, bool modal) {
    reef::Layer* layer = reef::Layer::create();
    layer->setPosition(0, 0);
    if (pops) {
        // It grows from the screen's centre.
        PanelPop::centreOnScreen(layer);
        layer->setScale(OVERLAY_START_SCALE);
    }
    if (modal) {
        // While it is up, only its own items answer.
        TouchShield::cover(layer);
    }
    layer->setVisible(false);
    addChild(layer, z);
    return layer;
}

void GameScene::addPauseButton() {
    reef::MenuItemSprite* pause = makeItem("pause_normal.png", "pause_selected.png",
                                           reef::bindMember(this, &GameScene::menuPauseCallback));
    pause->setPosition(toFloat(Layout::MENU_PAUSE_X), toFloat(Layout::MENU_PAUSE_Y));
    reef::Menu* menu = reef::Menu::create(pause, nullptr);
    menu->setPosition(0, 0);
    addChild(menu, orders().pauseMenu);
}

// The listener swallows touches and onTouchBegan claims each one, so the moves and the end of a
// touch come back here, and the handlers themselves check the state.
void GameScene::registerTouches() {
    touchListener = reef::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = reef::bindMember(this, &GameScene::onTouchBegan);
    touchListener->onTouchMoved = reef::bindMember(this, &GameScene::onTouchMoved);
    touchListener->onTouchEnded = reef::bindMember(this, &GameScene::onTouchEnded);
    reef::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener.get(), this);
}

void GameScene::registerDesktopInput() {
    reef::EventDispatcher& dispatcher = reef::Director::getInstance().getEventDispatcher();
    keyListener = reef::EventListenerKeyboard::create();
    keyListener->onKeyPressed = reef::bindMember(this, &GameScene::onKeyPressed);
    keyListener->onKeyReleased = reef::bindMember(this, &GameScene::onKeyReleased);
    dispatcher.addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    padListener = reef::EventListenerController::create();
    padListener->onButtonPressed = reef::bindMember(this, &GameScene::onButtonPressed);
    padListener->onAxisMoved = reef::bindMember(this, &GameScene::onStickMoved);
    padListener->onDisconnected = reef::bindMember(this, &GameScene::onPadDisconnected);
    dispatcher.addEventListenerWithSceneGraphPriority(padListener.get(), this);
    focusListener = reef::EventListenerFocus::create();
    focusListener->onFocusLost = reef::bindMember(this, &GameScene::onFocusLost);
    dispatcher.addEventListenerWithSceneGraphPriority(focusListener.get(), this);
}

reef::MenuItemSprite* GameScene::makeItem(const char* normal, const char* selected,
                                          std::function<void(reef::Ref*)> callback) {
    return PictureItem::create(normal, selected, std::move(callback));
}

// The item is also kept in soundItem, so that the M key can change its picture without a tap. The
// aim guide item needs no such field, as its callback gets it as the sender.
reef::MenuItemSprite* GameScene::makeSoundItem() {
    soundItem = makeItem(soundPicture(), "sound_selected.png",
                         reef::bindMember(this, &GameScene::menuMuteCallback));
    return soundItem.get();
}

reef::MenuItemSprite* GameScene::makeAimGuideItem() {
    return makeItem(aimGuidePicture(), "aim_guide_selected.png",
                    reef::bindMember(this, &GameScene::menuAimGuideCallback));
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

// The badge must already stand at its final place, since that position is read as the landing
// point. With an offset of 30 and a home of (100, 200) it starts at (130, 170) and moves by (-30,
// 30), back to (100, 200). Move and shrink run together for 0.7 seconds, then `then` is run.
void GameScene::flyBadge(reef::Node* badge, reef::CallFuncN* then) {
    const auto o = toFloat(Layout::LEVEL_CLEARD_STAR_OFFSET);
    const reef::Vec2 home = badge->getPosition();
    badge->setVisible(true);
    badge->setPosition(home.x + o, home.y - o);
    badge->setScale(PanelPop::startScale(badge, BADGE_START_SCALE));
    badge->runAction(reef::Sequence::create(
        reef::Spawn::create(reef::ScaleTo::create(BADGE_MOVE_TIME, 1.0f),
                            reef::MoveBy::create(BADGE_MOVE_TIME, reef::Vec2(-o, o)), nullptr),
        then, nullptr));
}

void GameScene::addStarBurst(reef::Node* parent, reef::Vec2 at) {
    if (reef::ParticleSystem* burst =
            reef::ParticleSystem::create("effects/star_exploding.plist")) {
        burst->setPosition(at);
        // The burst is not kept anywhere else, so it has to take itself out of the parent when it
        // ends.
        burst->setAutoRemoveOnFinish(true);
        parent->addChild(burst, 1);
    }
}

// Hidden items take no slot, so the row closes up around the panel's centre. Say the panel is at x
// 240 and the left slot at 140, which gives a spacing of 100. Three buttons stand at 140, 240 and
// 340, two at 190 and 290, and a single one at 240.
void GameScene::placeButtonRow(const reef::Node* bg, const std::vector<reef::Node*>& items) {
    std::vector<reef::Node*> shown;
    for (reef::Node* item : items) {
        if (item->isVisible()) {
            shown.push_back(item);
        }
    }
    if (shown.empty()) {
        return;
    }
    // The left slot of a full row gives the row's height and the distance between slots.
    LayoutUtils::inLeftBottom(bg, shown.front(), Layout::LEVEL_LAYER_LEFT_GAP,
                              Layout::LEVEL_LAYER_BOTTOM_GAP);
    // The front button serves as a ruler here: its place in the left slot must be read before the
    // loop moves it.
    const float spacing = bg->getPositionX() - shown.front()->getPositionX();
    const float y = shown.front()->getPositionY();
    // Half the row's width in slots, to the left: -1 for three buttons, -0.5 for two, 0 for one.
    const float first = -0.5f * static_cast<float>(shown.size() - 1);
    for (size_t i = 0; i < shown.size(); ++i) {
        shown[i]->setPosition(bg->getPositionX() + (first + static_cast<float>(i)) * spacing, y);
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

// Grows the layer from its present scale past full size in 0.3 seconds, then settles it at 1 in
// 0.2. Starting from the present scale lets a layer caught while shrinking grow back without a
// jump. The argument list ends at the first null, so a null `then` just means nothing follows.
void GameScene::popIn(reef::Node* layer, reef::CallFuncN* then) {
    layer->setVisible(true);
    const float overshoot = PanelPop::overshoot(layer, POP_UP_SCALE);
    layer->runAction(reef::Sequence::create(reef::ScaleTo::create(POP_UP_TIME, overshoot),
                                            reef::ScaleTo::create(POP_SETTLE_TIME, 1.0f), then,
                                            nullptr));
}

// ---------------------------------------------------------------- life on screen

void GameScene::onEnter() {
    reef::Layer::onEnter();
    // An empty name means the mode wants no log lines.
    if (*logName() != '\0') {
        reef::logDebug("%s onEnter", logName());
    }
}

void GameScene::onEnterTransitionDidFinish() {
    reef::Layer::onEnterTransitionDidFinish();
    if (*logName() != '\0') {
        reef::logDebug("%s: transition did finish", logName());
    }
}

void GameScene::onExit() {
    if (*logName() != '\0') {
        reef::logDebug("%s onExit", logName());
    }
    // Leaving by any route passes here, so the statistics are stored even for a game given up
    // midway. A second call adds nothing, so an ending that has already saved does no harm.
    if (gameLayer) {
        gameLayer->saveStatisticsData();
    }
    reef::Layer::onExit();
}

// Each listener is taken off the dispatcher first and then loses its callbacks, while the RefPtr
// fields still keep it alive; only after that are the fields cleared. They are null if the board
// was unplayable. The casts give the braced list one element type.
void GameScene::cleanup() {
    // The listeners' handlers hold this screen.
    reef::EventDispatcher& dispatcher = reef::Director::getInstance().getEventDispatcher();
    for (reef::EventListener* listener : {static_cast<reef::EventListener*>(touchListener.get()),
                                          static_cast<reef::EventListener*>(keyListener.get()),
                                          static_cast<reef::EventListener*>(padListener.get()),
                                          static_cast<reef::EventListener*>(focusListener.get())}) {
        if (listener != nullptr) {
            dispatcher.removeEventListener(listener);
            listener->clearCallbacks();
        }
    }
    touchListener = nullptr;
    keyListener = nullptr;
    padListener = nullptr;
    focusListener = nullptr;
    soundItem = nullptr;
    reef::Layer::cleanup();
}

// ---------------------------------------------------------------- play

void GameScene::step(float) {
    // A paused game is polled too, because the puzzle board goes on under the pause overlay and
    // can end there. After an ending the state is neither of these, so the handlers are not run
    // again.
    if (state != STATE_PLAYING && state != STATE_PAUSED) {
        return;
    }
    // Cleared is asked first, so a level that is both cleared and failed at one poll counts as
    // cleared.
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

// The same point is offered as a shot and as a tap on the slot. Shots are for points above the
// dead line, while a tap on the slot below it swaps the two bubbles.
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

// ---------------------------------------------------------------- keyboard, pad and window

void GameScene::onKeyPressed(reef::KeyCode key, reef::Event* event) {
    using reef::KeyCode;
    // Taken once before the switch, so the decision to consume the key rests on the state in which
    // it was pressed.
    const bool playing = state == STATE_PLAYING;
    switch (key) {
        case KeyCode::KEY_LEFT_ARROW:
        case KeyCode::KEY_RIGHT_ARROW:
            if (playing) {
                // Left is -1 and right is 1, the same numbers onKeyReleased hands back. press()
                // gives the turn for the key press itself, and steerAim adds the turning while the
                // key is held.
                gameLayer->turnShooter(steering.press(key == KeyCode::KEY_LEFT_ARROW ? -1 : 1,
                                                      event->hasModifier(reef::MODIFIER_SHIFT)));
            }
            break;
        case KeyCode::KEY_SPACE:
        case KeyCode::KEY_ENTER:
            if (playing) {
                gameLayer->shootAlongGun();
            }
            break;
        case KeyCode::KEY_TAB:
        case KeyCode::KEY_DOWN_ARROW:
            if (playing) {
                gameLayer->switchBubble();
            }
            break;
        case KeyCode::KEY_P:
            togglePause();
            event->stopPropagation();
            return;
        case KeyCode::KEY_M:
            // Works in every state. If no sound item was made the sender is null: the sound still
            // toggles and only the picture change is skipped.
            menuMuteCallback(soundItem.get());
            event->stopPropagation();
            return;
        // Does nothing for the shooter, but breaks instead of returning so that the key is
        // consumed during play and cannot move the focus.
        case KeyCode::KEY_UP_ARROW:
            break;
        default:
            return;
    }
    // While the game runs its keys are the shooter's; on an overlay they move the focus.
    if (playing) {
        event->stopPropagation();
    }
}

// Releases count in any state, or a key let go on the pause overlay would still be held when play
// resumes.
void GameScene::onKeyReleased(reef::KeyCode key, reef::Event*) {
    switch (key) {
        case reef::KeyCode::KEY_LEFT_ARROW:
            steering.release(-1);
            break;
        case reef::KeyCode::KEY_RIGHT_ARROW:
            steering.release(1);
            break;
        case reef::KeyCode::KEY_BACK:
            goBack();
            break;
        default:
            break;
    }
}

void GameScene::onButtonPressed(reef::ControllerButtons button, reef::Event* event) {
    // The other buttons go on as their keys: A fires, B goes back, the d-pad aims.
    if (button == reef::ControllerButtons::START) {
        togglePause();
        event->stopPropagation();
    } else if (button == reef::ControllerButtons::X && state == STATE_PLAYING) {
        gameLayer->switchBubble();
        event->stopPropagation();
    }
}

void GameScene::onStickMoved(reef::ControllerAxes axis, float value, reef::Event*) {
    if (axis == reef::ControllerAxes::LEFT_X) {
        // The value is only stored; steerAim turns it into movement each frame, so a stick held
        // still keeps the gun turning.
        steering.setStick(value);
    }
}

void GameScene::onPadDisconnected(int, reef::Event*) {
    // A pad pulled out mid-game leaves the player without a hand on the game.
    onFocusLost(nullptr);
}

void GameScene::onFocusLost(reef::Event*) {
    // Dropped first and in every state, since the release of a held key may never reach a window
    // that has lost the focus.
    steering.stop();
    if (state == STATE_PLAYING) {
        menuPauseCallback(nullptr);
    }
}

void GameScene::steerAim(float dt) {
    // Advanced even when the game is not being played, and the result is then thrown away, so no
    // turn is saved up for the moment play resumes.
    const float degrees = steering.advance(dt);
    if (state == STATE_PLAYING && degrees != 0.0f) {
        gameLayer->turnShooter(degrees);
    }
}

void GameScene::togglePause() {
    if (state == STATE_PLAYING) {
        menuPauseCallback(nullptr);
    } else if (state == STATE_PAUSED) {
        menuPlayCallback(nullptr);
    }
}

// The state alone is not enough: it can already say cleared or failed while neither overlay is
// visible. In that gap goBack() falls to togglePause(), which does nothing in those states.
bool GameScene::isResultShown() const {
    return (state == STATE_CLEARED || state == STATE_FAILED) &&
           ((levelClearedLayer && levelClearedLayer->isVisible()) ||
            (levelFailedLayer && levelFailedLayer->isVisible()));
}

void GameScene::goBack() {
    if (isResultShown()) {
        leaveResult();
    } else {
        togglePause();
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
    // A resume may still be sliding the overlay away. Left running, its sequence would end in
    // pauseLayerHidden and hide the overlay just opened.
    pauseLayer->stopAllActions();
    if (pausePops()) {
        popIn(pauseLayer.get(), nullptr);
    } else {
        // It rises from as low as it can stand whole on the screen.
        const float low = -PanelPop::slideRoom(pauseLayer.get());
        // Only a layer below the limit is lifted. With a room of 250, one waiting at -400 starts
        // from -250, while one caught at -100 on its way down rises from there.
        if (pauseLayer->getPositionY() < low) {
            pauseLayer->setPosition(0, low);
        }
        pauseLayer->runAction(reef::MoveTo::create(SLIDE_TIME, reef::Vec2(0, 0)));
    }
    state = STATE_PAUSED;
}

// Play resumes and the mask goes at once; the overlay leaves over the next moments and is hidden
// by pauseLayerHidden at the end of the sequence. The casts give both branches of the choice one
// pointer type.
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
                          SLIDE_TIME, reef::Vec2(0, -PanelPop::slideRoom(pauseLayer.get()))));
    pauseLayer->runAction(reef::Sequence::create(
        away, reef::CallFunc::create(reef::bindMember(this, &GameScene::pauseLayerHidden)),
        nullptr));
}

void GameScene::pauseLayerHidden() {
    pauseLayer->setVisible(false);
}

void GameScene::menuMuteCallback(reef::Ref* sender) {
    Config::toggleSound();
    showPicture(sender, soundPicture());
}

// The stored setting is switched first, then read back for the running layer and for the picture,
// so all three agree.
void GameScene::menuAimGuideCallback(reef::Ref* sender) {
    Config::toggleAimGuide();
    gameLayer->setAimGuideOn(Config::isAimGuideOn());
    showPicture(sender, aimGuidePicture());
}
