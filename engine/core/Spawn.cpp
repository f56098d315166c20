/*
 * Runs a list of actions side by side on one target, scaling shared time to each one's own length.
 * All parts start together in startWithTarget, and a shorter part is stopped as soon as its time
 * is up. The finished flags keep such a part from being updated or stopped again while longer ones
 * go on.
 */
#include "engine/core/Spawn.h"

#include <algorithm>

namespace reef {

Spawn* Spawn::createWithActions(const std::vector<ActionInterval*>& list) {
    auto* spawn = new Spawn();
    spawn->actions.reserve(list.size());
    float longest = 0.0f;
    for (ActionInterval* action : list) {
        if (action == nullptr) {
            break;
        }
        longest = std::max(longest, action->getDuration());
        spawn->actions.emplace_back(action);
    }
    spawn->finished.assign(spawn->actions.size(), false);
    spawn->initWithDuration(longest);
    return autoreleased(spawn);
}

Spawn* Spawn::clone() const {
    std::vector<ActionInterval*> copies;
    for (const auto& action : actions) {
        copies.push_back(action->clone());
    }
    return createWithActions(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<ActionInterval*> reversed;
    for (const auto& action : actions) {
        ActionInterval* back = action->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return createWithActions(reversed);
}

void Spawn::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    finished.assign(actions.size(), false);
    for (const auto& action : actions) {
        action->startWithTarget(node);
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!finished[i]) {
            // Flagged before the call, so a nested stop skips this part.
            finished[i] = true;
            actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    float now = t >= 1.0f ? getDuration() : t * getDuration();
    for (size_t i = 0; i < actions.size(); ++i) {
        if (finished[i]) {
            continue;
        }
        RefPtr<ActionInterval> action = actions[i];
        float length = action->getDuration();
        // With lengths 1 and 2, t = 0.5 is time 1: the first part gets 1 and ends, the second gets
        // 0.5. A part of no length ends on the first update and never reaches the division.
        bool ends = t >= 1.0f || now >= length - TIME_TOLERANCE;
        action->update(ends ? 1.0f : std::clamp(now / length, 0.0f, 1.0f));
        // Once a part's update has stopped the spawn, the remaining parts must not run, as stop
        // has already ended them.
        if (target == nullptr) {
            return;
        }
        if (ends) {
            finished[i] = true;
            action->stop();
        }
    }
}

}  // namespace reef
