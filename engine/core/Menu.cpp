/*
 * Follows one touch at a time over its child items and activates the one it is lifted on. The
 * touch listener lives from onEnter to onExit. Between a begun touch and its end, tracking says
 * that a touch is being followed, and selectedItem holds the item under it, or null while the
 * finger is off them all.
 */
#include "engine/core/Menu.h"

#include "engine/core/Director.h"

namespace reef {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    menu->init();
    menu->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    menu->setPosition(Vec2::ZERO);
    for (MenuItem* item : items) {
        if (item == nullptr) {
            // Null ends the list, so the closing nullptr of Menu::create is accepted and items
            // after it are ignored.
            break;
        }
        menu->addChild(item);
    }
    return autoreleased(menu);
}

void Menu::setEnabled(bool value) {
    enabled = value;
    if (!enabled) {
        // Disabling during a press drops it: the later move and end events find tracking false and
        // do nothing.
        releaseSelection();
    }
}

void Menu::onEnter() {
    Layer::onEnter();
    if (listener) {
        return;
    }
    // The listener borrows this menu: it is removed in onExit, before the menu can go away.
    auto* touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    touchListener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    touchListener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    touchListener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    listener.reset(touchListener);
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        touchListener, this);
}

void Menu::onExit() {
    // Comes first so that a menu leaving in the middle of a press does not keep an item looking
    // selected.
    releaseSelection();
    if (listener) {
        Director::getInstance().getEventDispatcher().removeEventListener(listener.get());
        listener.reset();
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(const Vec2& worldPoint) const {
    std::vector<Node*> children = getChildren();
    // Goes from the last child to the first, so of two overlapping items the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
            continue;
        }
        // The test is done in the item's own space, where its box starts at (0, 0) whatever its
        // position or scale.
        Vec2 local = item->convertToNodeSpace(worldPoint);
        Rect box(Vec2::ZERO, item->getContentSize());
        if (box.containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::isShownOnScreen() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked a second one is refused, so two fingers cannot press two items.
    if (!enabled || !touchEnabled || tracking || !isShownOnScreen()) {
        return false;
    }
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (item == nullptr) {
        return false;
    }
    tracking = true;
    selectedItem.reset(item);
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking) {
        return;
    }
    MenuItem* item = getItemForTouch(touch->getLocation());
    // Sliding off clears the selection but not tracking, so sliding back, or onto another item,
    // selects again.
    if (item == selectedItem.get()) {
        return;
    }
    if (selectedItem) {
        selectedItem->unselected();
    }
    selectedItem.reset(item);
    if (item != nullptr) {
        item->selected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracking) {
        return;
    }
    tracking = false;
    // The local reference keeps the item through its callback. The menu's own state is cleared
    // before that, so a callback that disables or removes the menu finds no press left to release.
    RefPtr<MenuItem> item = selectedItem;
    selectedItem.reset();
    if (!item) {
        return;
    }
    item->unselected();
    // Lifted over the item it was pressed on, and that item still takes presses.
    if (item.get() == getItemForTouch(touch->getLocation())) {
        item->activate();
    }
}

void Menu::onTouchCancelled() {
    releaseSelection();
}

void Menu::releaseSelection() {
    tracking = false;
    if (selectedItem) {
        selectedItem->unselected();
        selectedItem.reset();
    }
}

}  // namespace reef
