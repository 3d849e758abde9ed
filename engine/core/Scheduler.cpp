/*
 * Keeps per-frame updates and timers in lists of shared entries and runs both from update(). While
 * a pass is running, removal only marks entries dead and new updates wait in _pendingUpdates, so
 * the lists never shrink under the loops. When the pass ends the pending updates are merged in and
 * purge() drops the dead entries. Pauses are kept apart, as a set of target addresses.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace eng {

Scheduler* Scheduler::create() {
    auto* scheduler = new (std::nothrow) Scheduler();
    if (scheduler) scheduler->autorelease();
    return scheduler;
}

Scheduler::~Scheduler() = default;

void Scheduler::insertUpdate(const std::shared_ptr<UpdateEntry>& entry) {
    // The order number breaks ties, so an entry goes behind those of equal priority scheduled
    // earlier.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry,
                               [](const std::shared_ptr<UpdateEntry>& x, const std::shared_ptr<UpdateEntry>& y) {
                                   return x->priority != y->priority ? x->priority < y->priority : x->order < y->order;
                               });
    _updates.insert(at, entry);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
    unscheduleUpdate(target);
    // Passing false does not lift a pause that is already set; only resumeTarget() or the
    // unscheduleAll calls do.
    if (paused) _paused.insert(target);
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, _nextOrder++, std::move(func)});
    if (_updating)
        _pendingUpdates.push_back(entry);
    else
        insertUpdate(entry);
}

void Scheduler::unscheduleUpdate(void* target) {
    auto kill = [&](std::vector<std::shared_ptr<UpdateEntry>>& list) {
        for (auto& entry : list)
            if (entry->target == target) entry->dead = true;
    };
    kill(_updates);
    kill(_pendingUpdates);
    // During a pass the erase is left to update(), which still walks _timers by index.
    if (!_updating) purge();
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    unschedule(key, target);
    if (paused) _paused.insert(target);
    auto timer = std::make_shared<TimerEntry>();
    timer->target = target;
    timer->key = key;
    timer->func = std::move(func);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    // repeat counts the calls after the first: 0 gives one call, 2 gives three.
    timer->timesLeft = repeat == REPEAT_FOREVER ? REPEAT_FOREVER : repeat + 1;
    timer->delayDone = timer->delay <= 0.0f;
    // Appended even during a pass; update() fixed its timer count beforehand, so the new timer
    // waits for the next frame.
    _timers.push_back(timer);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    for (auto& timer : _timers)
        if (timer->target == target && timer->key == key) timer->dead = true;
    if (!_updating) purge();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (const auto& timer : _timers)
        if (!timer->dead && timer->target == target && timer->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    for (auto& timer : _timers)
        if (timer->target == target) timer->dead = true;
    // Addresses can be reused, and a new object at this one would otherwise start out paused.
    _paused.erase(target);
    if (!_updating) purge();
}

void Scheduler::unscheduleAll() {
    for (auto& entry : _updates) entry->dead = true;
    for (auto& entry : _pendingUpdates) entry->dead = true;
    for (auto& timer : _timers) timer->dead = true;
    _paused.clear();
    if (!_updating) purge();
}

void Scheduler::pauseTarget(void* target) { _paused.insert(target); }
void Scheduler::resumeTarget(void* target) { _paused.erase(target); }
bool Scheduler::isTargetPaused(void* target) const { return _paused.count(target) != 0; }

// Spends the elapsed time one period at a time. With delay 0.5, interval 0.25 and a dt of 1.0 the
// callback gets 0.5, 0.25 and 0.25, and nothing is left over.
void Scheduler::runTimer(TimerEntry& timer, float dt) {
    timer.elapsed += dt;
    while (!timer.dead) {
        float period = timer.delayDone ? timer.interval : timer.delay;
        if (timer.elapsed < period) return;
        float passed = period > 0.0f ? period : timer.elapsed;
        timer.elapsed = period > 0.0f ? timer.elapsed - period : 0.0f;
        timer.delayDone = true;
        // Marked before the last call, so inside it isScheduled() is already false and the
        // callback may schedule the same key anew.
        if (timer.timesLeft != REPEAT_FOREVER && --timer.timesLeft == 0) timer.dead = true;
        // Copy: the callback may unschedule (and so replace or free) what it runs from.
        SchedulerFunc func = timer.func;
        func(passed);
        // A zero period would loop forever, so it fires once per frame. If the callback paused its
        // target, the unspent time stays in elapsed for after the resume.
        if (period <= 0.0f || isTargetPaused(timer.target)) return;
    }
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    // Taken before the updates run, so timers that they add are left out as well.
    size_t timerCount = _timers.size();
    // Entries are shared so a callback that unschedules its own entry leaves it alive until purge().
    std::vector<std::shared_ptr<UpdateEntry>> updates = _updates;
    for (auto& entry : updates) {
        // Checked just before each call, since an earlier callback in this pass may have removed
        // or paused this target.
        if (entry->dead || isTargetPaused(entry->target)) continue;
        SchedulerFunc func = entry->func;
        func(dt);
    }
    for (size_t i = 0; i < timerCount; ++i) {
        // Holds a reference of its own because a callback that schedules a timer can make _timers
        // reallocate.
        std::shared_ptr<TimerEntry> timer = _timers[i];
        if (timer->dead || isTargetPaused(timer->target)) continue;
        runTimer(*timer, dt);
    }
    _updating = false;
    for (auto& entry : _pendingUpdates)
        if (!entry->dead) insertUpdate(entry);
    _pendingUpdates.clear();
    purge();
}

// Must not run during a pass; callers check _updating or, in update(), clear it first.
void Scheduler::purge() {
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& e) { return e->dead; }),
                   _updates.end());
    _pendingUpdates.erase(
        std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), [](const auto& e) { return e->dead; }),
        _pendingUpdates.end());
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->dead; }),
                  _timers.end());
}

}  // namespace eng
