#pragma once

#include "engine/core/Ref.h"

namespace reef {

class Node;

/// Base of the listeners the EventDispatcher calls.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CONTROLLER, FOCUS };

    Type getType() const { return type; }
    void setEnabled(bool enabled) { this->enabled = enabled; }
    bool isEnabled() const { return enabled; }
    bool isRegistered() const { return registered; }
    /// The node whose place in the scene graph orders this listener (null: fixed priority).
    Node* getAssociatedNode() const { return node; }
    int getFixedPriority() const { return fixedPriority; }
    /// Drops the stored callbacks (breaks cycles through captured objects).
    virtual void clearCallbacks() = 0;

protected:
    explicit EventListener(Type t) : type(t) {}

private:
    friend class EventDispatcher;
    Type type;
    bool enabled = true;
    bool registered = false;
    Node* node = nullptr;
    int fixedPriority = 0;
};

}  // namespace reef
