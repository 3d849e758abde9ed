#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

using SchedulerFunc = std::function<void(float)>;

// Runs per-frame updates and timed callbacks. Targets are plain addresses and are not retained:
// whoever schedules for an object unschedules before it dies (Node does so in cleanup() and in its
// destructor). Everything may be scheduled, unscheduled, paused or resumed from inside a callback;
// what is scheduled during an update runs from the next frame on.
class Scheduler : public Ref {
public:
    static constexpr unsigned int REPEAT_FOREVER = 0xfffffffeu;

    static Scheduler* create();

    // Every update receives dt multiplied by the time scale (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Per-frame updates run in ascending priority, equal priorities in the order they were
    // scheduled. A target has at most one update; scheduling it again replaces function and priority.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func);
    void unscheduleUpdate(void* target);

    // A timed callback, named by key within its target. It first fires once delay seconds have
    // passed (or interval seconds when delay is 0), then every interval seconds, repeat + 1 times in
    // all (REPEAT_FOREVER: until unscheduled). A long frame fires it as many times as it covers;
    // each call receives the nominal period (delay or interval), or the frame's dt when that is 0.
    // Scheduling an existing key again replaces it.
    void schedule(SchedulerFunc func, void* target, float interval, unsigned int repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc func, void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(func), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void scheduleOnce(SchedulerFunc func, void* target, float delay, const std::string& key) {
        schedule(std::move(func), target, 0.0f, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    // Pausing stops the target's update and timers until it is resumed; its timers keep their progress.
    // Scheduling with paused = true pauses the whole target; unscheduleAllForTarget forgets the pause.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // One frame: updates (by priority), then timers (in the order they were scheduled).
    void update(float dt);

    ~Scheduler() override;

private:
    Scheduler() = default;

    struct UpdateEntry {
        void* target;
        int priority;
        unsigned long order;
        SchedulerFunc func;
        bool dead = false;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        SchedulerFunc func;
        float interval;
        float delay;
        unsigned int timesLeft;  // REPEAT_FOREVER or the calls still to make
        float elapsed = 0.0f;
        bool delayDone;
        bool dead = false;
    };

    void insertUpdate(const std::shared_ptr<UpdateEntry>& entry);
    void runTimer(TimerEntry& timer, float dt);
    void purge();

    float _timeScale = 1.0f;
    unsigned long _nextOrder = 0;
    bool _updating = false;
    std::vector<std::shared_ptr<UpdateEntry>> _updates;        // sorted by (priority, order)
    std::vector<std::shared_ptr<UpdateEntry>> _pendingUpdates;  // scheduled during an update
    std::vector<std::shared_ptr<TimerEntry>> _timers;
    std::unordered_set<void*> _paused;
};

}  // namespace eng
