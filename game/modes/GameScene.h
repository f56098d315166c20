#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ControllerButtons.h"
#include "engine/core/EventListenerController.h"
#include "engine/core/EventListenerFocus.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameEnums.h"
#include "game/modes/AimSteering.h"
#include "game/modes/GameLayer.h"

namespace reef {
class CallFuncN;
class Event;
class MenuItemSprite;
class Ref;
class Touch;
}  // namespace reef

// The screen of one game of any mode: the background, the shooter layer on the mode's board,
// the hidden overlays over a translucent mask, the pause button, the touch handling and the
// twice-a-second poll for the end of the level. ClassicalScene, PuzzleScene and ArcadeScene
// override the differences. On the desktop the keyboard and a game pad play it too: they aim,
// fire and swap as touches do, the back key pauses and leaves an overlay its way out, and the
// game pauses when the window loses the player.
class GameScene : public reef::Layer {
public:
    enum States : int32_t {
        STATE_PLAYING = 0,
        STATE_PAUSED = 1,
        STATE_CLEARED = 2,
        STATE_FAILED = 3,
        STATE_LEVEL_UP = 4,
        // The level's file gives no game: the screen says so and leaves.
        STATE_UNPLAYABLE = 5,
    };
    static constexpr float STEP_INTERVAL = 0.5f;
    static constexpr uint8_t MASK_ALPHA = 100;
    static constexpr float OVERLAY_START_SCALE = 0.2f;
    static constexpr float POP_UP_SCALE = 1.2f;
    static constexpr float POP_UP_TIME = 0.3f;
    static constexpr float POP_SETTLE_TIME = 0.2f;
    static constexpr float SLIDE_TIME = 0.2f;
    static constexpr float FADE_REPLAY = 0.2f;
    static constexpr float FADE_LEAVE = 0.1f;
    static constexpr float FADE_NEXT_LEVEL = 1.0f;
    static constexpr float BADGE_START_SCALE = 3.0f;
    static constexpr float BADGE_MOVE_TIME = 0.7f;
    static constexpr int BADGE_DROP = -5;
    static constexpr float UNPLAYABLE_NOTE_TIME = 2.5f;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;

    void step(float dt);
    bool onTouchBegan(reef::Touch* touch, reef::Event* event);
    void onTouchMoved(reef::Touch* touch, reef::Event* event);
    void onTouchEnded(reef::Touch* touch, reef::Event* event);
    void onKeyPressed(reef::KeyCode key, reef::Event* event);
    void onKeyReleased(reef::KeyCode key, reef::Event* event);
    void onButtonPressed(reef::ControllerButtons button, reef::Event* event);
    void onStickMoved(reef::ControllerAxes axis, float value, reef::Event* event);
    void onPadDisconnected(int pad, reef::Event* event);
    void onFocusLost(reef::Event* event);
    // Held keys and the stick turn the gun every frame.
    void steerAim(float dt);
    // The back key: pause, resume, or leave the result overlay its way out.
    void goBack();
    void togglePause();

    void menuPauseCallback(reef::Ref* sender);
    void menuPlayCallback(reef::Ref* sender);
    void menuMuteCallback(reef::Ref* sender);
    void menuAimGuideCallback(reef::Ref* sender);
    void pauseLayerHidden();
    void leaveUnplayableLevel(float dt);

    int getState() const { return state; }
    int getLevel() const { return level; }
    bool isNewHighScore() const { return newHighScore; }
    GameLayer* getGameLayer() const { return gameLayer.get(); }
    reef::LayerColor* getMaskLayer() const { return maskLayer.get(); }
    reef::Layer* getPauseLayer() const { return pauseLayer.get(); }
    reef::Layer* getLevelClearedLayer() const { return levelClearedLayer.get(); }
    reef::Layer* getLevelFailedLayer() const { return levelFailedLayer.get(); }

protected:
    // Drawing orders of a mode's screen.
    struct Orders {
        int game;
        int pauseMenu;
        int mask;
        int overlay;
    };

    GameScene() = default;

    // --- Differences of the modes.
    virtual Orders orders() const = 0;
    // Log lines use this name; the puzzle screen writes none of them.
    virtual const char* logName() const = 0;
    // The start of init: logs, play count, sheets, mode and level.
    virtual void beginInit() = 0;
    virtual void initPauseLayer() = 0;
    virtual void initResultLayers() = 0;
    virtual void afterOverlays() {}
    virtual BubbleGrid* loadBoard() = 0;
    // Whether the board the level file gave can be played at all.
    virtual bool isPlayable(const BubbleGrid* board) const = 0;
    // Where the player goes from a level that cannot be played.
    virtual void leaveUnplayable() = 0;
    virtual GameLayer* createGameLayer(BubbleGrid* board) = 0;
    virtual void afterGameLayer() {}
    virtual void beforePauseButton() {}
    virtual void onCleared() = 0;
    virtual void onFailed() = 0;
    // The classical and arcade pause overlays slide in from below; the puzzle one pops.
    virtual bool pausePops() const { return false; }
    // The way out of a shown result overlay (the back key there).
    virtual void leaveResult() = 0;
    virtual void placePauseLayer();

    // --- Shared pieces of the overlays and endings.
    // A hidden screen-sized overlay layer; one that pops in starts small at the screen's centre;
    // a modal one takes every tap its own items miss while it is up.
    reef::Layer* addOverlayLayer(int z, bool pops, bool modal = true);
    void popIn(reef::Node* layer, reef::CallFuncN* then);
    // An item of two frames; a missing frame is drawn as a plain square.
    static reef::MenuItemSprite* makeItem(const char* normal, const char* selected,
                                          std::function<void(reef::Ref*)> callback);
    reef::MenuItemSprite* makeSoundItem();
    // The switch of the aim guide, showing whether the guide is on.
    reef::MenuItemSprite* makeAimGuideItem();
    static reef::Sprite* addBackground(reef::Layer* layer);
    // A picture of a frame; an empty sprite stands in for a missing frame.
    static reef::Sprite* addPicture(reef::Node* parent, const char* frame, int z);
    // The new-best badge lands on its place from below right, growing smaller.
    static void flyBadge(reef::Node* badge, reef::CallFuncN* then);
    // The burst of little stars where a star or the badge lands; it removes itself.
    static void addStarBurst(reef::Node* parent, reef::Vec2 at);
    // The buttons of a panel's bottom row, in their order: the shown ones stand centred on the
    // panel, as far apart as the three slots of a full row.
    static void placeButtonRow(const reef::Node* bg, const std::vector<reef::Node*>& items);
    static reef::Label* addLabel(reef::Node* parent, const std::string& font,
                                 const std::string& text, float scale, int z);
    // The text of a key in the player's language.
    static const char* text(const char* key);

    reef::RefPtr<reef::LayerColor> maskLayer;
    reef::RefPtr<reef::Layer> pauseLayer;
    reef::RefPtr<reef::Layer> levelClearedLayer;
    reef::RefPtr<reef::Layer> levelFailedLayer;
    reef::RefPtr<GameLayer> gameLayer;
    reef::RefPtr<reef::EventListenerTouchOneByOne> touchListener;
    reef::RefPtr<reef::EventListenerKeyboard> keyListener;
    reef::RefPtr<reef::EventListenerController> padListener;
    reef::RefPtr<reef::EventListenerFocus> focusListener;
    reef::RefPtr<reef::MenuItemSprite> soundItem;
    AimSteering steering;
    int32_t state = STATE_PLAYING;
    int32_t level = 0;
    bool newHighScore = false;

private:
    void addPlayBackground();
    void showUnplayable();
    void addPauseButton();
    void registerTouches();
    void registerDesktopInput();
    bool isResultShown() const;
};

// Puts a new game layer of the given class alone into a new engine scene; the scene is
// returned even when the layer could not be built.
template <class SceneLayer>
reef::Scene* makeGameScene() {
    reef::Scene* scene = reef::Scene::create();
    if (SceneLayer* layer = SceneLayer::create()) {
        scene->addChild(layer);
    }
    return scene;
}
