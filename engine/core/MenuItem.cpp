#include "engine/core/MenuItem.h"

namespace reef {

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->init();
    item->callback = std::move(callback);
    return autoreleased(item);
}

void MenuItem::setEnabled(bool value) {
    enabled = value;
    if (!enabled) {
        pressed = false;
    }
}

void MenuItem::selected() {
    pressed = true;
}

void MenuItem::unselected() {
    pressed = false;
}

void MenuItem::activate() {
    if (!enabled) {
        return;
    }
    // A copy, so that a callback which replaces its own callback or drops the item survives.
    Callback call = callback;
    if (call) {
        call(this);
    }
}

void MenuItem::focused() {
    Callback call = focusCallback;
    if (call) {
        call(this);
    }
}

void MenuItem::cleanup() {
    callback = nullptr;
    focusCallback = nullptr;
    Node::cleanup();
}

}  // namespace reef
