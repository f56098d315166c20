#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace reef {

// Something a Menu can press. The callback gets the item; it is dropped at cleanup so that a
// callback bound to the item's own scene does not keep that scene alive.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { this->callback = std::move(callback); }
    // Called with the item when the keyboard or pad focus lands on it (a screen may bring the
    // item into view).
    void setFocusCallback(Callback callback) { focusCallback = std::move(callback); }
    void focused();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    bool isSelected() const { return pressed; }
    // The finger is down on the item.
    virtual void selected();
    // The finger left the item or was lifted.
    virtual void unselected();
    // Fires the callback (only while enabled).
    virtual void activate();
    void cleanup() override;

protected:
    MenuItem() = default;

private:
    Callback callback;
    Callback focusCallback;
    bool enabled = true;
    bool pressed = false;
};

}  // namespace reef
