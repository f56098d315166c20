#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace reef {

class Node;

/// Per-step updates and timers, driven by the Director's fixed steps. Every entry retains its
/// target until it is unscheduled; targets are paused and resumed as a whole.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = 0xffffffffu;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `callback` after `delay`, then every `interval` (0: every step), `repeat` more
    /// times (REPEAT_FOREVER: until unscheduled). The same key on the same target replaces the
    /// earlier timer.
    void schedule(std::function<void(float)> callback, Ref* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    void schedule(std::function<void(float)> callback, Ref* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    /// Calls target->update(dt) every step; lower priority first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    /// Scales the time each step hands to updates and timers (1: real time).
    void setTimeScale(float scale) { timeScale = scale; }
    float getTimeScale() const { return timeScale; }
    /// Nothing scheduled at all, paused or not.
    bool isEmpty() const { return timers.empty() && updates.empty(); }

    /// One step: updates first, then timers, each in the order they were scheduled.
    void update(float dt);

private:
    struct Timer {
        RefPtr<Ref> target;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0.0;
        double delay = 0.0;
        double elapsed = 0.0;
        unsigned int repeat = 0;
        unsigned int timesFired = 0;
        bool paused = false;
        bool removed = false;
        bool delayDone = true;
    };
    struct UpdateEntry {
        RefPtr<Node> target;
        int priority = 0;
        uint64_t order = 0;
        bool paused = false;
        bool removed = false;
    };

    void runTimer(Timer& timer, double dt);
    void fire(Timer& timer, double dt);
    void compact();

    // Shared so that a walk over a copy of the list survives changes made by callbacks.
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<UpdateEntry>> updates;
    uint64_t nextOrder = 0;
    float timeScale = 1.0f;
    int updating = 0;
};

}  // namespace reef
