/*
 * Runs per-step node updates and keyed timers from one update call. Removal only sets a flag,
 * which the running walk checks before each call, and compact drops flagged entries once no walk
 * is active. Callbacks can therefore add, remove or pause entries in the middle of a step. Timers
 * count time in runTimer and call out through fire, which also retires those that have used up
 * their repeats.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace reef {

namespace {
// Fixed steps of 1/60 s do not add up exactly to an interval; this keeps a 0.5 s timer
// firing on the 30th step instead of the 31st.
constexpr double TIMER_EPSILON = 1e-5;
}  // namespace

Scheduler::~Scheduler() {
    unscheduleAll();
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (!callback || !target) {
        return;
    }
    // Replacing starts afresh: the old timer's elapsed time and fire count are not carried over.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // Without a delay the first call waits for a full interval; with one, it comes when the delay
    // ends.
    timer->delayDone = delay <= 0.0f;
    timer->repeat = repeat;
    timer->paused = paused;
    timers.push_back(std::move(timer));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval,
                         bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    for (auto& timer : timers) {
        if (!timer->removed && timer->target.get() == target && timer->key == key) {
            timer->removed = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers.begin(), timers.end(), [&](const std::shared_ptr<Timer>& t) {
        return !t->removed && t->target.get() == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    // A target has at most one live update entry, so a second call changes neither priority nor
    // paused state. An entry flagged as removed does not count, so a node can be scheduled again
    // within the same step.
    if (!target || isUpdateScheduled(target)) {
        return;
    }
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = nextOrder++;
    entry->paused = paused;
    // upper_bound inserts behind equal priorities: adding 0 to 0, 0, 5 puts it third.
    auto at = std::upper_bound(
        updates.begin(), updates.end(), entry,
        [](const std::shared_ptr<UpdateEntry>& l, const std::shared_ptr<UpdateEntry>& r) {
            return l->priority < r->priority;
        });
    updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const Ref* target) {
    for (auto& entry : updates) {
        if (entry->target.get() == target) {
            entry->removed = true;
        }
    }
    compact();
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    return std::any_of(updates.begin(), updates.end(), [&](const std::shared_ptr<UpdateEntry>& e) {
        return !e->removed && e->target.get() == target;
    });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    for (auto& timer : timers) {
        if (timer->target.get() == target) {
            timer->removed = true;
        }
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers) {
        timer->removed = true;
    }
    for (auto& entry : updates) {
        entry->removed = true;
    }
    compact();
}

// Only entries that exist now are affected; one scheduled later follows its own paused argument.
void Scheduler::pauseTarget(const Ref* target) {
    for (auto& timer : timers) {
        if (timer->target.get() == target) {
            timer->paused = true;
        }
    }
    for (auto& entry : updates) {
        if (entry->target.get() == target) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const Ref* target) {
    for (auto& timer : timers) {
        if (timer->target.get() == target) {
            timer->paused = false;
        }
    }
    for (auto& entry : updates) {
        if (entry->target.get() == target) {
            entry->paused = false;
        }
    }
}

// The first live timer speaks for the whole target, and update entries are asked only if there is
// none. A target with nothing scheduled counts as not paused.
bool Scheduler::isTargetPaused(const Ref* target) const {
    for (const auto& timer : timers) {
        if (!timer->removed && timer->target.get() == target) {
            return timer->paused;
        }
    }
    for (const auto& entry : updates) {
        if (!entry->removed && entry->target.get() == target) {
            return entry->paused;
        }
    }
    return false;
}

void Scheduler::update(float rawDt) {
    double dt = static_cast<double>(rawDt) * timeScale;
    // Above zero, compact does nothing. A counter rather than a flag keeps removal deferred for an
    // outer walk if a callback enters update again.
    ++updating;
    const auto updateWalk = updates;
    for (const auto& entry : updateWalk) {
        if (!entry->removed && !entry->paused) {
            entry->target->update(static_cast<float>(dt));
        }
    }
    // Copied after the updates have run, so a timer scheduled by one of them already counts this
    // step's time. One scheduled by a timer callback waits for the next step.
    const auto timerWalk = timers;
    for (const auto& timer : timerWalk) {
        if (!timer->removed && !timer->paused) {
            runTimer(*timer, dt);
        }
    }
    --updating;
    compact();
}

void Scheduler::runTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    if (!timer.delayDone) {
        if (timer.elapsed + TIMER_EPSILON < timer.delay) {
            return;
        }
        // Time past the delay counts towards the first interval: a delay of 1 reached at 1.1
        // leaves 0.1.
        timer.elapsed -= timer.delay;
        timer.delayDone = true;
        fire(timer, timer.delay);
        return;
    }
    // An interval of 0 fires once per step with the step's own time; the loop below could spin on
    // it without end.
    if (timer.interval <= 0.0) {
        timer.elapsed = 0.0;
        fire(timer, dt);
        return;
    }
    // A long step catches up: with an interval of 0.5, an elapsed time of 1.2 fires twice and
    // keeps 0.2. The flags are tested before each call because the previous one may have removed
    // or paused the timer.
    while (timer.elapsed + TIMER_EPSILON >= timer.interval && !timer.removed && !timer.paused) {
        timer.elapsed -= timer.interval;
        fire(timer, timer.interval);
    }
}

void Scheduler::fire(Timer& timer, double dt) {
    ++timer.timesFired;
    // The first call is not a repeat, so repeat = 2 allows three calls. The flag is set before the
    // last one, so isScheduled no longer finds this timer inside it.
    if (timer.repeat != REPEAT_FOREVER && timer.timesFired > timer.repeat) {
        timer.removed = true;
    }
    // The callback may unschedule or replace this very timer; the entry stays alive for the call.
    auto callback = timer.callback;
    callback(static_cast<float>(dt));
}

void Scheduler::compact() {
    if (updating > 0) {
        return;
    }
    // Every node that leaves the scene asks for its timers to go, most often with none listed.
    const bool deadTimer = std::any_of(timers.begin(), timers.end(),
                                       [](const std::shared_ptr<Timer>& t) { return t->removed; });
    const bool deadUpdate =
        std::any_of(updates.begin(), updates.end(),
                    [](const std::shared_ptr<UpdateEntry>& e) { return e->removed; });
    if (!deadTimer && !deadUpdate) {
        return;
    }
    // Move the dead entries out first: releasing their targets may run destructors that
    // schedule or unschedule again.
    std::vector<std::shared_ptr<Timer>> deadTimers;
    std::vector<std::shared_ptr<UpdateEntry>> deadUpdates;
    // The partition must be stable: live updates keep their priority order and timers their
    // scheduling order.
    auto splitTimers = std::stable_partition(
        timers.begin(), timers.end(), [](const std::shared_ptr<Timer>& t) { return !t->removed; });
    deadTimers.assign(std::make_move_iterator(splitTimers), std::make_move_iterator(timers.end()));
    timers.erase(splitTimers, timers.end());
    auto splitUpdates =
        std::stable_partition(updates.begin(), updates.end(),
                              [](const std::shared_ptr<UpdateEntry>& e) { return !e->removed; });
    deadUpdates.assign(std::make_move_iterator(splitUpdates),
                       std::make_move_iterator(updates.end()));
    updates.erase(splitUpdates, updates.end());
}

}  // namespace reef
