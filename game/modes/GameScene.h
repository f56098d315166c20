#pragma once

#include <functional>
#include <string>

#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameEnums.h"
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
// override the differences.
class GameScene : public reef::Layer {
public:
    enum States : int32_t {
        STATE_PLAYING = 0,
        STATE_PAUSED = 1,
        STATE_CLEARED = 2,
        STATE_FAILED = 3,
        STATE_LEVEL_UP = 4,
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

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;

    void step(float dt);
    bool onTouchBegan(reef::Touch* touch, reef::Event* event);
    void onTouchMoved(reef::Touch* touch, reef::Event* event);
    void onTouchEnded(reef::Touch* touch, reef::Event* event);

    void menuPauseCallback(reef::Ref* sender);
    void menuPlayCallback(reef::Ref* sender);
    void menuMuteCallback(reef::Ref* sender);
    void pauseLayerHidden();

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
    virtual GameLayer* createGameLayer(BubbleGrid* board) = 0;
    virtual void afterGameLayer() {}
    virtual void beforePauseButton() {}
    virtual void onCleared() = 0;
    virtual void onFailed() = 0;
    // The classical and arcade pause overlays slide in from below; the puzzle one pops.
    virtual bool pausePops() const { return false; }
    virtual void placePauseLayer();

    // --- Shared pieces of the overlays and endings.
    reef::Layer* addOverlayLayer(float scale, float y, int z);
    void popIn(reef::Node* layer, reef::CallFuncN* then);
    static reef::MenuItemSprite* makeItem(const char* normal, const char* selected,
                                          std::function<void(reef::Ref*)> callback);
    reef::MenuItemSprite* makeSoundItem();
    static reef::Sprite* addBackground(reef::Layer* layer);
    // A picture of a frame; an empty sprite stands in for a missing frame.
    static reef::Sprite* addPicture(reef::Node* parent, const char* frame, int z);
    // The new-best badge lands on its place from below right, growing smaller.
    static void flyBadge(reef::Node* badge, reef::CallFuncN* then);
    // The burst of little stars where a star or the badge lands; it removes itself.
    static void addStarBurst(reef::Node* parent, reef::Vec2 at);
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
    int32_t state = STATE_PLAYING;
    int32_t level = 0;
    bool newHighScore = false;

private:
    void addPauseButton();
    void registerTouches();
    void listenToKeys();
    void onKeyReleased(reef::KeyCode key, reef::Event* event);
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
