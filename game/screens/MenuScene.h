/*
 * Declares a layer that is built whole in init() and then driven by taps and keys. Two flags hold
 * its state: exitShown follows the exit dialog, and leaving marks the one-way departure to another
 * scene. The public callbacks are bound to items or run at the end of an animation, and the
 * getters give access to the same state and layers.
 */
#pragma once

#include "engine/core/KeyCode.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/RefPtr.h"

namespace reef {
class Event;
class Menu;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace reef

// The main menu: the four mode items, the records item, the sound switch, and the exit
// dialog that the back key opens and closes.
class MenuScene : public reef::Layer {
public:
    // The tags must differ from one another: the leave animation and the choice of the next scene
    // both switch on them, and the logo and the sound item are found by tag.
    static constexpr int TAG_CONTINUE = 1001;
    static constexpr int TAG_PUZZLE = 1002;
    static constexpr int TAG_ARCADE = 1003;
    static constexpr int TAG_RANK = 1004;
    static constexpr int TAG_SOUND = 1005;
    static constexpr int TAG_CLASSICAL = 1006;
    static constexpr int TAG_LOGO = 1007;
    static constexpr int ITEM_GAP = 20;
    static constexpr int MENU_Z = 10;
    // The dim layer lies between the menu at 10 and the dialog at 20, so it covers the items but
    // not the dialog.
    static constexpr int DIM_Z = 19;
    static constexpr int EXIT_Z = 20;
    static constexpr unsigned char DIM_ALPHA = 140;
    static constexpr float EXIT_HIDDEN_SCALE = 0.2f;
    static constexpr float EXIT_POP_SCALE = 1.2f;
    static constexpr float LEAVE_SECONDS = 0.5f;
    static constexpr float LOGO_DROP_SECONDS = 0.5f;
    static constexpr float EXIT_GROW_SECONDS = 0.3f;
    static constexpr float EXIT_SETTLE_SECONDS = 0.2f;
    static constexpr float EXIT_SHRINK_SECONDS = 0.3f;
    static constexpr const char* SOUND_ON_FRAME = "sound_normal.png";
    static constexpr const char* SOUND_OFF_FRAME = "sound_disable.png";

    static reef::Scene* scene();
    static MenuScene* create();
    ~MenuScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void menuTouchCallback(reef::Ref* item);
    // The callbacks from here to menuAchivementCallback() are run by runTappedItem() after the
    // slide out; calling one directly changes the scene at once.
    void menuContinueCallback();
    void menuPuzzleCallback();
    void menuClassicalCallback();
    void menuArcadeCallback();
    void menuAchivementCallback();
    void menuSoundCallback(reef::Ref* item);
    void menuCloseCallback(reef::Ref* item);
    void menuCancelCallback(reef::Ref* item);
    void menuRateMeCallback(reef::Ref* item);
    void spriteShakeCallback();

    bool isExitShown() const { return exitShown; }
    bool isLeaving() const { return leaving; }
    reef::Menu* getMainMenu() const { return mainMenu.get(); }
    reef::Node* getExitLayer() const { return exitLayer.get(); }
    reef::Node* getDimLayer() const { return dimLayer.get(); }

private:
    MenuScene() = default;

    void addBackgrounds();
    void addLogo();
    void addMainMenu();
    void addExitDialog();
    void listenToKeys();
    void onKeyReleased(reef::KeyCode key, reef::Event* event);
    void showExitDialog();
    void hideExitDialog();
    void leaveThrough(int tag);
    void runTappedItem(int tag);
    reef::MenuItemSprite* soundItem() const;

    // init() fills these, and the handlers use them unchecked, so no callback may run before it.
    reef::RefPtr<reef::LayerColor> dimLayer;
    reef::RefPtr<reef::Layer> exitLayer;
    reef::RefPtr<reef::Layer> backgroundLayer;
    reef::RefPtr<reef::Menu> mainMenu;
    bool exitShown = false;
    // A tapped item is leaving; further taps would start the same leave twice.
    bool leaving = false;
};
