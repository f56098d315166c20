#pragma once

#include <vector>

#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"

namespace reef {

// Holds menu items and presses them: a touch that begins on an enabled, visible item is
// swallowed and shows the item selected while the finger stays on it; lifting the finger over
// the item fires its callback, lifting it elsewhere fires nothing. Like a Layer it sits at
// (0, 0) with its bottom-left corner as anchor; items are placed in its space.
class Menu : public Layer {
public:
    // Menu::create(a, b, nullptr): the items up to the first null.
    template <typename... Items>
    static Menu* create(Items... items) {
        return createWithArray(std::vector<MenuItem*>{items...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    // A menu without touches still takes the keyboard and pad focus (MenuFocus): it lays
    // focusable items over pictures that answer touches in their own way.
    void setTouchEnabled(bool value) { touchEnabled = value; }
    bool isTouchEnabled() const { return touchEnabled; }
    // The menu and every node above it are visible.
    bool isShownOnScreen() const;
    // The item the keyboard and pad focus lands on first (the harmless choice of a dialog).
    void setFirstFocus(MenuItem* item) { firstFocus = item; }
    MenuItem* getFirstFocus() const { return firstFocus.get(); }
    void onEnter() override;
    void onExit() override;

    // The front-most enabled, visible item under a point in design coordinates.
    MenuItem* getItemForTouch(const Vec2& worldPoint) const;

protected:
    Menu() = default;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    void releaseSelection();

    RefPtr<EventListenerTouchOneByOne> listener;
    RefPtr<MenuItem> selectedItem;
    RefPtr<MenuItem> firstFocus;
    bool enabled = true;
    bool touchEnabled = true;
    bool tracking = false;
};

}  // namespace reef
