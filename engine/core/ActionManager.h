#pragma once

#include <deque>
#include <vector>

#include "engine/core/RefPtr.h"

namespace reef {

class Action;
class Node;

/// Runs actions on their targets, one step at a time. An entry retains its action and its
/// target until the action is done or stopped.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    /// No action at all, paused or not.
    bool isEmpty() const { return entries.empty(); }

    /// Steps every running action by dt; finished actions are stopped and dropped.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        RefPtr<Node> target;
        bool paused = false;
        bool removed = false;
        bool stopped = false;
        bool stepping = false;
    };
    void remove(Entry& entry);
    template <typename Matches>
    void removeWhere(Matches matches, bool firstOnly);
    void compact();

    // A deque: callbacks add entries while a walk holds one, which adding at the end leaves in
    // place, and the entries sit side by side, so the walks of every step and of every node
    // taken out of the scene read them in order rather than one heap block apiece.
    std::deque<Entry> entries;
    // While positive, a walk is on: removed entries are only marked, and dropped afterwards.
    int updating = 0;
};

}  // namespace reef
