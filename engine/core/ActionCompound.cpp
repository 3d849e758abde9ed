/*
 * Combines actions to run in order, together, or repeatedly. Each container retains its parts and
 * drives them on its own target. Sequence, Spawn and Repeat override progressTo(), so the
 * inherited step() hands them a time in seconds, which they convert to each part's local time.
 * RepeatForever has no end to measure against, so it steps its inner action directly. A part is
 * started before it is progressed and stopped once it finishes.
 */
#include "engine/core/ActionCompound.h"

#include <algorithm>

namespace eng {

namespace {
// Uses the same tolerance as ActionInterval::isDone(), so a container and its parts agree on which
// step is the last.
bool reaches(double local, double duration) { return local + FiniteTimeAction::FINISH_TOLERANCE >= duration; }

std::vector<FiniteTimeAction*> retainedParts(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> parts;
    for (FiniteTimeAction* action : actions) {
        // Null entries are dropped, so a list may contain optional actions.
        if (!action) continue;
        action->retain();
        parts.push_back(action);
    }
    return parts;
}

void releaseParts(std::vector<FiniteTimeAction*>& parts) {
    for (FiniteTimeAction* action : parts) action->release();
    parts.clear();
}
}  // namespace

// --- Sequence

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    sequence->_actions = retainedParts(actions);
    double total = 0.0;
    for (FiniteTimeAction* action : sequence->_actions) {
        // Each part's start is the sum of the durations before it: parts of 0.5, 1 and 2 seconds
        // start at 0, 0.5 and 1.5.
        sequence->_starts.push_back(total);
        total += action->getDuration();
    }
    sequence->initWithDuration(static_cast<float>(total));
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() { releaseParts(_actions); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the part in progress needs stopping; earlier ones were stopped as they finished, and
    // later ones have not started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) { progressTo(static_cast<double>(t) * _duration); }

// One call may finish several parts. With parts of 0.5 and 1 second, time 0.75 completes the first
// and brings the second to 0.25. Finished parts are not reopened if time goes backwards.
void Sequence::progressTo(double time) {
    while (_current < _actions.size()) {
        FiniteTimeAction* part = _actions[_current];
        double local = std::max(0.0, time - _starts[_current]);
        if (!_currentStarted) {
            // Parts start only when their turn comes, so each reads the target as the previous one
            // left it.
            part->startWithTarget(_target);
            _currentStarted = true;
        }
        bool finishes = reaches(local, part->getDuration());
        part->progressTo(finishes ? part->getDuration() : local);
        if (!_target) return;  // stopped from inside the part
        if (!finishes) return;
        part->stop();
        _currentStarted = false;
        ++_current;
    }
}

// --- Spawn

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    spawn->_actions = retainedParts(actions);
    float longest = 0.0f;
    for (FiniteTimeAction* action : spawn->_actions) longest = std::max(longest, action->getDuration());
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() { releaseParts(_actions); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // All parts start together here, with one flag each to record which have ended.
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* part : _actions) part->startWithTarget(target);
}

void Spawn::stop() {
    // The size check covers a Spawn that was never started, whose flags are still empty.
    for (size_t i = 0; i < _actions.size() && i < _finished.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) { progressTo(static_cast<double>(t) * _duration); }

void Spawn::progressTo(double time) {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* part = _actions[i];
        bool finishes = reaches(time, part->getDuration());
        part->progressTo(finishes ? part->getDuration() : time);
        // A part's update may have stopped this Spawn, which clears the target. The remaining
        // parts have then been stopped already.
        if (!_target) return;
        if (!finishes) continue;
        // Marked before stop() is called, so a nested call to Spawn::stop() does not stop the same
        // part twice.
        _finished[i] = true;
        part->stop();
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    auto* repeat = new Repeat();
    action->retain();
    repeat->_inner = action;
    repeat->_times = times;
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
}

Repeat::~Repeat() { releaseAndNull(_inner); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _doneTimes = 0;
    _innerStarted = false;
}

void Repeat::stop() {
    if (_innerStarted) _inner->stop();
    _innerStarted = false;
    ActionInterval::stop();
}

void Repeat::update(float t) { progressTo(static_cast<double>(t) * _duration); }

void Repeat::progressTo(double time) {
    double length = _inner->getDuration();
    while (_doneTimes < _times) {
        // Each round is measured from the overall time, so no rounding error builds up. With a
        // length of 0.5 and three rounds, time 1.2 completes two and leaves the third at 0.2. A
        // round of zero length makes all its repetitions in one call.
        double local = std::max(0.0, time - length * _doneTimes);
        if (!_innerStarted) {
            _inner->startWithTarget(_target);
            _innerStarted = true;
        }
        bool finishes = reaches(local, length);
        _inner->progressTo(finishes ? length : local);
        if (!_target) return;
        if (!finishes) return;
        _inner->stop();
        _innerStarted = false;
        ++_doneTimes;
    }
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    action->retain();
    repeat->_inner = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() { releaseAndNull(_inner); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action has no target if it was never started or has already been stopped.
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// Carries time left over from one round into the next so that the loop keeps its pace. For a
// 0.5-second action at 0.45, a step of 0.6 reaches 1.05 and leaves 0.55; the next round leaves
// 0.05, which starts the one after.
void RepeatForever::step(float dt) {
    double left = dt;
    for (;;) {
        _inner->step(static_cast<float>(left));
        if (!_target) return;
        if (!_inner->isDone()) return;
        // Read before the restart, which sets the elapsed time back to zero.
        double overflow = _inner->getOverflow();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A round of no length runs once per step rather than without end.
        if (_inner->getDuration() <= FINISH_TOLERANCE) return;
        // The next round begins now, even with nothing left of the step: it shows its start at once.
        left = overflow;
    }
}

}  // namespace eng
