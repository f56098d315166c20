#pragma once

#include "engine/core/Ref.h"

namespace reef {

class Node;

/// Base of every action a node runs. The ActionManager steps it with the fixed step's dt until
/// isDone(); the target is borrowed (the ActionManager retains it while the action runs).
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// An independent copy, not yet started.
    virtual Action* clone() const = 0;
    /// The action that undoes this one (autoreleased); null and a log line where that has no
    /// meaning (a move to a fixed place).
    virtual Action* reverse() const;
    virtual void startWithTarget(Node* target);
    /// Called once when the action finishes or is stopped; the target is forgotten.
    virtual void stop();
    /// Advances by dt seconds.
    virtual void step(float dt) = 0;
    /// Applies progress t (0..1) of the whole action.
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return target; }
    void setTarget(Node* node) { target = node; }
    /// The node the action was started on (kept after stop, unlike the target).
    Node* getOriginalTarget() const { return originalTarget; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

protected:
    Action() = default;

private:
    friend class ActionManager;
    // Listed in the action manager: an action runs on one node at a time, and asking the
    // flag is cheaper than looking through every running action whenever one starts.
    bool listed = false;

protected:
    Node* target = nullptr;
    Node* originalTarget = nullptr;
    int tag = INVALID_TAG;
};

}  // namespace reef
