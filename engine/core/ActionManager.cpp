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
    for (const auto& running : entries) {
        if (!running->removed && running->action.get() == action) {
            logWarning(
                "ActionManager: an action runs on one node at a time; use clone() for another");
            return;
        }
    }
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->target = target;
    entry->paused = paused;
    entries.push_back(entry);
    action->startWithTarget(target);
}

void ActionManager::remove(Entry& entry) {
    if (entry.removed) {
        return;
    }
    entry.removed = true;
    // An action stopped from inside its own step is stopped once that step has returned.
    if (!entry.stepping && !entry.stopped) {
        entry.stopped = true;
        entry.action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    for (const auto& entry : std::vector(entries)) {
        if (entry->action.get() == action) {
            remove(*entry);
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (const auto& entry : std::vector(entries)) {
        if (!entry->removed && entry->target.get() == target && entry->action->getTag() == tag) {
            remove(*entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    for (const auto& entry : std::vector(entries)) {
        if (entry->target.get() == target && entry->action->getTag() == tag) {
            remove(*entry);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (const auto& entry : std::vector(entries)) {
        if (entry->target.get() == target) {
            remove(*entry);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (const auto& entry : std::vector(entries)) {
        remove(*entry);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : entries) {
        if (!entry->removed && entry->target.get() == target && entry->action->getTag() == tag) {
            return entry->action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(),
        [&](const std::shared_ptr<Entry>& e) { return !e->removed && e->target.get() == target; }));
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto& entry : entries) {
        if (entry->target.get() == target) {
            entry->paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto& entry : entries) {
        if (entry->target.get() == target) {
            entry->paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    ++updating;
    const auto walk = entries;
    for (const auto& entry : walk) {
        if (entry->removed || entry->paused) {
            continue;
        }
        entry->stepping = true;
        entry->action->step(dt);
        entry->stepping = false;
        if (!entry->removed && entry->action->isDone()) {
            remove(*entry);
        } else if (entry->removed && !entry->stopped) {
            entry->stopped = true;
            entry->action->stop();
        }
    }
    --updating;
    compact();
}

void ActionManager::compact() {
    if (updating > 0) {
        return;
    }
    // Move the finished entries out first: releasing their targets may run destructors that
    // start or stop actions again.
    auto split = std::stable_partition(entries.begin(), entries.end(),
                                       [](const std::shared_ptr<Entry>& e) { return !e->removed; });
    std::vector<std::shared_ptr<Entry>> dead(std::make_move_iterator(split),
                                             std::make_move_iterator(entries.end()));
    entries.erase(split, entries.end());
}

}  // namespace reef
