/*
 * Keeps the running actions in the order they were added and steps them in that order. Starting,
 * stepping or stopping an action can call back into the manager, so removal has two phases:
 * remove() marks an entry and stops its action, and compact() drops the marked entries once the
 * outermost walk is over. The counter updating tells compact() whether a walk is still on.
 */
#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace reef {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    if (action->listed) {
        logWarning("ActionManager: an action runs on one node at a time; use clone() for another");
        return;
    }
    action->listed = true;
    Entry& entry = entries.emplace_back();
    entry.action = action;
    entry.target = target;
    entry.paused = paused;
    // Started last, when the entry is complete, so a start that calls back into the manager finds
    // the action already listed.
    action->startWithTarget(target);
}

void ActionManager::remove(Entry& entry) {
    if (entry.removed) {
        return;
    }
    // Marked before stop() runs, so a stop that asks for the same removal again returns at the
    // check above.
    entry.removed = true;
    entry.action->listed = false;
    // An action stopped from inside its own step is stopped once that step has returned.
    if (!entry.stepping && !entry.stopped) {
        entry.stopped = true;
        entry.action->stop();
    }
}

template <typename Matches>
void ActionManager::removeWhere(Matches matches, bool firstOnly) {
    // Stopping an action may add or remove others; the list is only compacted once the walk
    // is over, and actions added meanwhile are left alone.
    ++updating;
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (matches(entry)) {
            remove(entry);
            if (firstOnly) {
                break;
            }
        }
    }
    --updating;
    compact();
}

void ActionManager::removeAction(Action* action) {
    removeWhere([action](const Entry& e) { return e.action.get() == action; }, false);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    removeWhere(
        [tag, target](const Entry& e) {
            // Marked entries are passed over because the walk ends at its first match: a finished
            // action with the same tag would otherwise use up the one removal.
            return !e.removed && e.target.get() == target && e.action->getTag() == tag;
        },
        true);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    removeWhere(
        [tag, target](const Entry& e) {
            return e.target.get() == target && e.action->getTag() == tag;
        },
        false);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    removeWhere([target](const Entry& e) { return e.target.get() == target; }, false);
}

void ActionManager::removeAllActions() {
    removeWhere([](const Entry&) { return true; }, false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : entries) {
        if (!entry.removed && entry.target.get() == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.removed && e.target.get() == target;
    }));
}

// Sets the flag only on entries present now; an action added later follows the paused argument of
// addAction().
void ActionManager::pauseTarget(const Node* target) {
    for (Entry& entry : entries) {
        if (entry.target.get() == target) {
            entry.paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (Entry& entry : entries) {
        if (entry.target.get() == target) {
            entry.paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    ++updating;
    // Actions started by a step run from the next one.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Reached by index because a step may add entries, which invalidates a deque's iterators
        // but not references to its elements.
        Entry& entry = entries[i];
        if (entry.removed || entry.paused) {
            continue;
        }
        entry.stepping = true;
        entry.action->step(dt);
        // Cleared before the checks below, or remove() would put off the stop of an action that
        // has just finished.
        entry.stepping = false;
        if (!entry.removed && entry.action->isDone()) {
            remove(entry);
        } else if (entry.removed && !entry.stopped) {
            entry.stopped = true;
            entry.action->stop();
        }
    }
    --updating;
    compact();
}

void ActionManager::compact() {
    // A removal made inside update() raises the counter to 2 and back to 1, so this returns and
    // the outer walk's own call does the dropping.
    if (updating > 0) {
        return;
    }
    const auto isRemoved = [](const Entry& e) { return e.removed; };
    if (std::none_of(entries.begin(), entries.end(), isRemoved)) {
        return;
    }
    // Move the finished entries out first: releasing their targets may run destructors that
    // start or stop actions again.
    auto split = std::stable_partition(entries.begin(), entries.end(),
                                       [](const Entry& e) { return !e.removed; });
    // The references are released when this vector goes out of scope, after the erase, so a
    // destructor that calls back finds only live entries, still in their order.
    std::vector<Entry> dead(std::make_move_iterator(split), std::make_move_iterator(entries.end()));
    entries.erase(split, entries.end());
}

}  // namespace reef
