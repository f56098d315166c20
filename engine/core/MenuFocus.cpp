/*
 * Lets the keyboard move a focus among the menu items of the running scene and press them. For
 * each key it handles, it gathers the usable items afresh, then shows, moves or presses the focus.
 * focusedItem and marker are set and cleared together, with the marker attached as a child of the
 * focused item.
 */
#include "engine/core/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/DrawOrder.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Menu.h"

namespace reef {

namespace {

const Color4F MARKER_COLOR(1.0f, 0.85f, 0.25f, 1.0f);

bool shownOnScreen(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A shown colour layer over the whole design area: what is drawn before it is dimmed away.
bool isVeil(Node* node) {
    auto* layer = dynamic_cast<LayerColor*>(node);
    if (layer == nullptr || layer->getDisplayedOpacity() == 0 || !shownOnScreen(layer)) {
        return false;
    }
    // Two opposite corners are compared by minimum and maximum, so a layer flipped by a negative
    // scale is still recognised.
    const Vec2 low = layer->convertToWorldSpace(Vec2::ZERO);
    const Size size = layer->getContentSize();
    const Vec2 high = layer->convertToWorldSpace(Vec2(size.width, size.height));
    const Size screen = Director::getInstance().getWinSize();
    return std::min(low.x, high.x) <= 0.0f && std::min(low.y, high.y) <= 0.0f &&
           std::max(low.x, high.x) >= screen.width && std::max(low.y, high.y) >= screen.height;
}

bool takesFocus(const Menu* menu) {
    return menu->isEnabled() && menu->isRunning() && !menu->isPaused() && menu->isShownOnScreen();
}

}  // namespace

// Also called by focus() before each move, so at most one item carries the marker and the selected
// look.
void MenuFocus::clear() {
    if (marker) marker->removeFromParent();
    marker = nullptr;
    if (focusedItem) focusedItem->unselected();
    focusedItem = nullptr;
}

// Lists the items in draw order, back to front, so later entries belong to menus drawn later.
std::vector<MenuItem*> MenuFocus::candidates(Node* root) {
    std::vector<MenuItem*> items;
    if (root == nullptr) return items;
    std::vector<Node*> drawOrder;
    collectDrawOrder(root, drawOrder);
    for (Node* node : drawOrder) {
        if (isVeil(node)) {
            // Everything gathered so far lies behind the veil; dropping it keeps the focus within
            // what is drawn on top, such as a dialog.
            items.clear();
            continue;
        }
        auto* menu = dynamic_cast<Menu*>(node);
        if (menu == nullptr || !takesFocus(menu)) continue;
        for (Node* child : menu->getChildren()) {
            auto* item = dynamic_cast<MenuItem*>(child);
            if (item != nullptr && item->isVisible() && item->isEnabled()) items.push_back(item);
        }
    }
    return items;
}

Vec2 MenuFocus::centreOf(const MenuItem* item) {
    const Size size = item->getContentSize();
    return item->convertToWorldSpace(Vec2(size.width / 2.0f, size.height / 2.0f));
}

// Returns true when the key was used for the focus. Other keys, and any key when there are no
// items, give false.
bool MenuFocus::handleKey(KeyCode key, int32_t modifiers) {
    const bool move = key == KeyCode::KEY_UP_ARROW || key == KeyCode::KEY_DOWN_ARROW ||
                      key == KeyCode::KEY_LEFT_ARROW || key == KeyCode::KEY_RIGHT_ARROW ||
                      key == KeyCode::KEY_TAB;
    // Enter with Alt held is not taken as a press.
    const bool enter = key == KeyCode::KEY_ENTER && (modifiers & MODIFIER_ALT) == 0;
    if (!move && !enter) return false;
    const std::vector<MenuItem*> items = candidates(Director::getInstance().getRunningScene());
    if (items.empty()) {
        clear();
        return false;
    }
    // This holds when nothing has focus yet, and also when the focused item has since been hidden,
    // disabled, removed or covered by a veil.
    if (std::find(items.begin(), items.end(), focusedItem.get()) == items.end()) {
        // The first key only shows where the focus is.
        focus(firstOnScreen(items));
        return true;
    }
    switch (key) {
        case KeyCode::KEY_ENTER:
            press();
            break;
        case KeyCode::KEY_TAB:
            focus(nextInOrder(items, (modifiers & MODIFIER_SHIFT) != 0));
            break;
        case KeyCode::KEY_UP_ARROW:
            focus(nearestTowards(items, Vec2(0, 1)));
            break;
        case KeyCode::KEY_DOWN_ARROW:
            focus(nearestTowards(items, Vec2(0, -1)));
            break;
        case KeyCode::KEY_LEFT_ARROW:
            focus(nearestTowards(items, Vec2(-1, 0)));
            break;
        default:
            focus(nearestTowards(items, Vec2(1, 0)));
            break;
    }
    return true;
}

// Needs a non-empty list. A menu's first focus wins, searched from the front; then the first item
// whose centre is on the screen; then simply the first item.
MenuItem* MenuFocus::firstOnScreen(const std::vector<MenuItem*>& items) const {
    // The front-most menu's own choice comes first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const auto* menu = dynamic_cast<const Menu*>((*it)->getParent());
        if (menu != nullptr && menu->getFirstFocus() == *it) return *it;
    }
    const Size screen = Director::getInstance().getWinSize();
    for (MenuItem* item : items) {
        const Vec2 centre = centreOf(item);
        if (centre.x >= 0 && centre.y >= 0 && centre.x <= screen.width &&
            centre.y <= screen.height) {
            return item;
        }
    }
    return items.front();
}

MenuItem* MenuFocus::nearestTowards(const std::vector<MenuItem*>& items, Vec2 direction) const {
    const Vec2 from = centreOf(focusedItem.get());
    // With nothing in that direction the focused item itself is returned, and focus() then leaves
    // everything as it is.
    MenuItem* best = focusedItem.get();
    float bestScore = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        const Vec2 offset = centreOf(item) - from;
        // The distance along the direction; zero or less means beside or behind, which is skipped.
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        if (item == focusedItem.get() || ahead <= 0.0f) continue;
        // The distance across the direction. For up (0, 1) and an offset of (30, 100), ahead is
        // 100 and side is 30, so the score is 100 + SIDE_WEIGHT * 30 and the lowest score wins.
        const float side = std::fabs(offset.x * direction.y - offset.y * direction.x);
        const float score = ahead + SIDE_WEIGHT * side;
        if (score < bestScore) {
            bestScore = score;
            best = item;
        }
    }
    return best;
}

MenuItem* MenuFocus::nextInOrder(const std::vector<MenuItem*>& items, bool backwards) const {
    // handleKey() has already made sure that the focused item is in the list, so the index is
    // valid.
    const auto at = std::find(items.begin(), items.end(), focusedItem.get());
    const auto index = static_cast<size_t>(at - items.begin());
    const size_t count = items.size();
    // Adding count first keeps the unsigned index from going below zero: of 3 items, stepping back
    // from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    return items[backwards ? (index + count - 1) % count : (index + 1) % count];
}

void MenuFocus::focus(MenuItem* item) {
    if (item == focusedItem.get() && marker) return;
    clear();
    focusedItem = item;
    item->selected();
    const Size size = item->getContentSize();
    const float m = MARKER_MARGIN;
    const float r = MARKER_WIDTH / 2.0f;
    // The corners are in the item's own space, a margin outside its box; as a child of the item,
    // the marker moves with it.
    const Vec2 corners[] = {Vec2(-m, -m), Vec2(size.width + m, -m),
                            Vec2(size.width + m, size.height + m), Vec2(-m, size.height + m)};
    marker = DrawNode::create();
    for (int side = 0; side < 4; ++side) {
        // The remainder joins the last corner to the first and closes the frame.
        marker->drawSegment(corners[side], corners[(side + 1) % 4], r, MARKER_COLOR);
    }
    item->addChild(marker.get(), MARKER_Z);
    item->focused();
}

void MenuFocus::press() {
    // Activating may clear or move the focus, so a local reference keeps the item for the check
    // afterwards.
    RefPtr<MenuItem> item = focusedItem;
    // The selected look ends before the activation, in the same order as when a touch is lifted in
    // Menu.
    item->unselected();
    item->activate();
    // The item stays focused while it stays on the screen (the sound switch, say).
    if (item == focusedItem && item->isRunning()) item->selected();
}

}  // namespace reef
