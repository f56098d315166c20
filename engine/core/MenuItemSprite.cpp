/*
 * Draws a menu item with up to three pictures held as its children, of which it shows one at a
 * time. The enabled and pressed flags live in MenuItem, so the overrides change them there first
 * and then call updateImagesVisibility, which reads them back to choose the picture. The picture
 * setters end in the same call.
 */
#include "engine/core/MenuItemSprite.h"

namespace reef {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    item->init();
    item->setCallback(std::move(callback));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return autoreleased(item);
}

// A new picture must not have a parent yet, since addChild refuses one that has. Passing null
// empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) {
        return;
    }
    if (slot) {
        removeChild(slot.get(), true);
    }
    slot.reset(image);
    if (image != nullptr) {
        // With its bottom-left corner at the origin, the normal picture covers the content box
        // exactly.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal, image);
    setContentSize(image != nullptr ? image->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal.get();
    // Disabled goes before pressed, and a state without a picture of its own falls back to the
    // normal one.
    if (!isEnabled() && disabled) {
        shown = disabled.get();
    } else if (isSelected() && selectedImage) {
        shown = selectedImage.get();
    }
    for (Node* image : {normal.get(), selectedImage.get(), disabled.get()}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

}  // namespace reef
