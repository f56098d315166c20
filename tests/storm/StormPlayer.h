#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "engine/core/ControllerButtons.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Types.h"
#include "tests/storm/HeadlessGame.h"

// How often each kind of gesture comes (relative weights) and how long the hand rests after
// one. A storm presses everything; a steadier hand (the soak's) mostly aims and fires.
struct StormMix {
    int itemTaps = 0;
    int randomTaps = 0;
    int drags = 0;
    int backs = 0;
    int twoFingers = 0;
    int doubleTaps = 0;
    int desktop = 0;  // a key, a pad button or stick, the window's focus coming and going
    int maxRestFrames = 0;
};

// A random hand on the touch screen and the back key: taps on the menu items that are shown,
// taps anywhere, drags (which aim and fire in a game), the back key, a second finger that lands
// and is taken away while the first is down, two taps on one item within one frame, and the
// desktop's keys, pads and window focus. Every input event it sends is counted.
class StormPlayer {
public:
    StormPlayer(HeadlessGame& game, uint32_t seed, StormMix mix)
        : game(game), random(seed), mix(mix) {}

    // One gesture, then a rest of a few frames.
    void act() {
        const int total = mix.itemTaps + mix.randomTaps + mix.drags + mix.backs + mix.twoFingers +
                          mix.doubleTaps + mix.desktop;
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random);
        if ((pick -= mix.itemTaps) < 0) {
            tapAnItem();
        } else if ((pick -= mix.randomTaps) < 0) {
            tap(anywhere());
        } else if ((pick -= mix.drags) < 0) {
            drag(anywhere(), anywhere());
        } else if ((pick -= mix.backs) < 0) {
            back();
        } else if ((pick -= mix.desktop) < 0) {
            desktopInput();
        } else if ((pick -= mix.twoFingers) < 0) {
            twoFingerTouch();
        } else {
            doubleTapAnItem();
        }
        game.frames(std::uniform_int_distribution<int>(0, mix.maxRestFrames)(random));
    }

    // Taps one of the items the running scene shows (any point when it shows none); true when
    // there was an item to tap.
    bool tapAnItem() {
        reef::Vec2 at;
        const bool found = pickItem(at);
        tap(at);
        return found;
    }

    // Two taps on one shown item before the next frame, so that the item fires twice in it.
    void doubleTapAnItem() {
        reef::Vec2 at;
        pickItem(at);
        doubleTap(at);
    }

    void doubleTap(reef::Vec2 at) {
        game.backend.tap(at.x, at.y);
        game.backend.tap(at.x, at.y);
        sent += 4;
        game.frame();
    }

    void tap(reef::Vec2 at) {
        game.backend.tap(at.x, at.y);
        sent += 2;
        game.frame();
    }

    void drag(reef::Vec2 from, reef::Vec2 to) {
        const int steps = std::uniform_int_distribution<int>(1, 8)(random);
        game.backend.touchDown(from.x, from.y);
        game.frame();
        for (int i = 1; i <= steps; ++i) {
            const float part = static_cast<float>(i) / static_cast<float>(steps);
            game.backend.touchMove(from.x + (to.x - from.x) * part,
                                   from.y + (to.y - from.y) * part);
            game.frame();
        }
        game.backend.touchUp(to.x, to.y);
        game.frame();
        sent += steps + 2;
    }

    void back() {
        game.backend.pressKey(reef::KeyCode::KEY_BACK);
        sent += 2;
        game.frame();
    }

    // A key with any modifiers, a pad button or stick, or the focus or the pad going away.
    void desktopInput() {
        using reef::KeyCode;
        static constexpr KeyCode KEYS[] = {KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_RIGHT_ARROW,
                                           KeyCode::KEY_UP_ARROW,   KeyCode::KEY_DOWN_ARROW,
                                           KeyCode::KEY_TAB,        KeyCode::KEY_ENTER,
                                           KeyCode::KEY_SPACE,      KeyCode::KEY_P,
                                           KeyCode::KEY_M,          KeyCode::KEY_BACK};
        static constexpr reef::ControllerButtons BUTTONS[] = {
            reef::ControllerButtons::A,         reef::ControllerButtons::B,
            reef::ControllerButtons::X,         reef::ControllerButtons::START,
            reef::ControllerButtons::DPAD_LEFT, reef::ControllerButtons::DPAD_RIGHT,
            reef::ControllerButtons::DPAD_UP,   reef::ControllerButtons::DPAD_DOWN};
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:
            case 1:
                game.backend.pressKey(
                    KEYS[std::uniform_int_distribution<size_t>(0, std::size(KEYS) - 1)(random)],
                    std::uniform_int_distribution<int32_t>(0, 7)(random));
                sent += 2;
                break;
            case 2:
            case 3:
                game.backend.pressButton(BUTTONS[std::uniform_int_distribution<size_t>(
                    0, std::size(BUTTONS) - 1)(random)]);
                sent += 2;
                break;
            case 4:
                game.backend.moveStick(reef::ControllerAxes::LEFT_X,
                                       std::uniform_real_distribution<float>(-1.0f, 1.0f)(random));
                sent += 1;
                break;
            default:
                game.backend.loseFocus();
                game.backend.disconnectPad();
                game.backend.connectPad();
                game.backend.gainFocus();
                sent += 4;
                break;
        }
        game.frame();
    }

    long eventsSent() const { return sent; }

    reef::Vec2 anywhere() {
        return reef::Vec2(std::uniform_real_distribution<float>(0.0f, DESIGN_WIDTH)(random),
                          std::uniform_real_distribution<float>(0.0f, DESIGN_HEIGHT)(random));
    }

    // The centres of the enabled items of the enabled, visible menus of the running scene.
    std::vector<reef::Vec2> itemsShown() const { return itemsShownIn(game.scene()); }
    // The same under one node of it.
    static std::vector<reef::Vec2> itemsShownIn(reef::Node* root) {
        std::vector<reef::Vec2> found;
        if (root != nullptr) {
            collectItems(root, found);
        }
        return found;
    }

    std::mt19937& generator() { return random; }

private:
    static constexpr float DESIGN_WIDTH = 640.0f;
    static constexpr float DESIGN_HEIGHT = 1136.0f;
    static constexpr int SECOND_FINGER = 1;

    // One of the items shown, or any point when none is; true when there was an item.
    bool pickItem(reef::Vec2& at) {
        const std::vector<reef::Vec2> items = itemsShown();
        if (items.empty()) {
            at = anywhere();
            return false;
        }
        at = items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
        return true;
    }

    // The second finger lands during a drag of the first; the system sometimes takes both away.
    void twoFingerTouch() {
        const reef::Vec2 first = anywhere();
        const reef::Vec2 second = anywhere();
        const bool cancelled = std::bernoulli_distribution(0.5)(random);
        game.backend.touchDown(first.x, first.y);
        game.backend.touchDown(second.x, second.y, SECOND_FINGER);
        game.frame();
        game.backend.touchMove(second.x, first.y, SECOND_FINGER);
        game.backend.touchMove(first.x, second.y);
        game.frame();
        if (cancelled) {
            game.backend.touchCancel(first.x, second.y);
            game.backend.touchCancel(second.x, first.y, SECOND_FINGER);
        } else {
            game.backend.touchUp(second.x, first.y, SECOND_FINGER);
            game.frame();
            game.backend.touchUp(first.x, second.y);
        }
        game.frame();
        sent += 6;
    }

    static void collectItems(reef::Node* node, std::vector<reef::Vec2>& found) {
        if (!node->isVisible()) {
            return;
        }
        auto* menu = dynamic_cast<reef::Menu*>(node);
        for (reef::Node* child : node->getChildren()) {
            auto* item = dynamic_cast<reef::MenuItem*>(child);
            if (menu != nullptr && menu->isEnabled() && item != nullptr && item->isVisible() &&
                item->isEnabled()) {
                found.push_back(item->convertToWorldSpaceAR(reef::Vec2()));
            }
            collectItems(child, found);
        }
    }

    HeadlessGame& game;
    std::mt19937 random;
    StormMix mix;
    long sent = 0;
};
