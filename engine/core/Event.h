#pragma once

#include <cstdint>

#include "engine/core/KeyCode.h"

namespace reef {

class Node;

/// What a listener receives beside the touch or key.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CONTROLLER, FOCUS };

    explicit Event(Type t) : type(t) {}
    Type getType() const { return type; }
    /// No listener after the current one receives this event.
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget; }
    void setCurrentTarget(Node* node) { currentTarget = node; }
    /// The KeyModifiers bits held with a key.
    int32_t getModifiers() const { return modifiers; }
    bool hasModifier(KeyModifiers modifier) const { return (modifiers & modifier) != 0; }
    void setModifiers(int32_t bits) { modifiers = bits; }

private:
    Type type;
    bool stopped = false;
    Node* currentTarget = nullptr;
    int32_t modifiers = MODIFIER_NONE;
};

}  // namespace reef
