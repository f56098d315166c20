/*
 * Plays a list of actions in turn by comparing overall time with each one's end time. The current
 * index only moves forwards until startWithTarget resets it, so a single update can finish several
 * parts. currentStarted records whether a part is open, so that stop ends just that one.
 */
#include "engine/core/Sequence.h"

#include <algorithm>

namespace reef {

Sequence* Sequence::createWithActions(const std::vector<ActionInterval*>& list) {
    auto* sequence = new Sequence();
    // Many sequences are made in one frame (a sway for every bubble near a landing), so the
    // lists are sized once.
    sequence->actions.reserve(list.size());
    sequence->endTimes.reserve(list.size());
    float total = 0.0f;
    for (ActionInterval* action : list) {
        if (action == nullptr) {
            break;
        }
        total += action->getDuration();
        sequence->actions.emplace_back(action);
        // Running totals: lengths 1, 0 and 2 give end times 1, 1 and 3.
        sequence->endTimes.push_back(total);
    }
    sequence->initWithDuration(total);
    return autoreleased(sequence);
}

Sequence* Sequence::clone() const {
    std::vector<ActionInterval*> copies;
    for (const auto& action : actions) {
        copies.push_back(action->clone());
    }
    return createWithActions(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<ActionInterval*> reversed;
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
        ActionInterval* back = (*it)->reverse();
        if (back == nullptr) {
            return nullptr;
        }
        reversed.push_back(back);
    }
    return createWithActions(reversed);
}

void Sequence::startWithTarget(Node* node) {
    ActionInterval::startWithTarget(node);
    current = 0;
    currentStarted = false;
}

void Sequence::stop() {
    if (currentStarted && current < actions.size()) {
        actions[current]->stop();
    }
    currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    float now = t >= 1.0f ? getDuration() : t * getDuration();
    while (current < actions.size()) {
        // Held here: a callback may stop this sequence, which must not free the running part.
        RefPtr<ActionInterval> action = actions[current];
        // Each part starts only when its turn comes, so it sees the target as the earlier parts
        // left it.
        if (!currentStarted) {
            action->startWithTarget(target);
            currentStarted = true;
        }
        float end = endTimes[current];
        float start = end - action->getDuration();
        // With lengths 1, 0 and 2, t = 0.5 is time 1.5: the first two parts finish and the third
        // gets 0.25.
        if (t < 1.0f && now < end - TIME_TOLERANCE) {
            action->update(std::clamp((now - start) / action->getDuration(), 0.0f, 1.0f));
            return;
        }
        action->update(1.0f);
        // The sequence was stopped from within the part, and stop has already ended that part;
        // going on would stop it twice.
        if (target == nullptr) {
            return;
        }
        action->stop();
        currentStarted = false;
        ++current;
    }
}

}  // namespace reef
