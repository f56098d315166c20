#pragma once

#include "engine/core/MenuItem.h"
#include "engine/core/RefPtr.h"

namespace reef {

// A menu item drawn with pictures: the normal one, the selected one while pressed, and the
// disabled one (if given) while disabled. Its size is the normal picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Replaces a picture (the sound item swaps its normal picture when the sound is switched).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal.get(); }
    Node* getSelectedImage() const { return selectedImage.get(); }
    Node* getDisabledImage() const { return disabled.get(); }

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal;
    RefPtr<Node> selectedImage;
    RefPtr<Node> disabled;
};

}  // namespace reef
