#pragma once

#include <vector>

#include "engine/core/DrawNode.h"
#include "engine/core/KeyCode.h"
#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

namespace reef {

class Node;

// The keyboard and pad way through every screen's menus: the arrow keys move a visible focus to
// the nearest item in their direction, Tab to the next item (Shift+Tab the one before), Enter
// presses the focused item. The EventDispatcher hands it the keys no screen's listener stopped,
// so a screen that uses a key itself (the shooter's arrows) stops it first; a touch takes the
// focus away, so touch play never shows it. The focusable items are those of the running scene's
// menus that are shown and enabled, leaving out what lies under a full-screen veil (the dimmed
// screen behind a dialog or an overlay). The first key puts the focus on the front-most menu's
// first focus item (Menu::setFirstFocus), else on the first item on the screen.
class MenuFocus {
public:
    // How much a step sideways counts against an item, compared with a step in the direction.
    static constexpr float SIDE_WEIGHT = 2.0f;
    static constexpr float MARKER_WIDTH = 4.0f;
    static constexpr float MARKER_MARGIN = 6.0f;
    static constexpr int MARKER_Z = 1000;

    MenuFocus() = default;
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // Takes the focus off (a touch, the engine reset).
    void clear();

    // True when the key moved or used the focus.
    bool handleKey(KeyCode key, int32_t modifiers);
    MenuItem* getFocusedItem() const { return focusedItem.get(); }
    // The focusable items of the running scene, in the order Tab visits them.
    static std::vector<MenuItem*> candidates(Node* root);
    // The centre of an item in design coordinates.
    static Vec2 centreOf(const MenuItem* item);

private:
    void focus(MenuItem* item);
    void press();
    MenuItem* firstOnScreen(const std::vector<MenuItem*>& items) const;
    MenuItem* nearestTowards(const std::vector<MenuItem*>& items, Vec2 direction) const;
    MenuItem* nextInOrder(const std::vector<MenuItem*>& items, bool backwards) const;

    RefPtr<MenuItem> focusedItem;
    RefPtr<DrawNode> marker;
};

}  // namespace reef
