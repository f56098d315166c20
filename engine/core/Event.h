#pragma once

namespace reef {

class Node;

/// What a listener receives beside the touch or key.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type t) : type(t) {}
    Type getType() const { return type; }
    /// No listener after the current one receives this event.
    void stopPropagation() { stopped = true; }
    bool isStopped() const { return stopped; }
    /// The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget; }
    void setCurrentTarget(Node* node) { currentTarget = node; }

private:
    Type type;
    bool stopped = false;
    Node* currentTarget = nullptr;
};

}  // namespace reef
