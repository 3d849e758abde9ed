/*
 * Turns elapsed seconds into progress for actions. step() adds up time and passes it to
 * progressTo(), which calls update() with a fraction; containers override progressTo() to work in
 * seconds instead.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() { _target = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    _elapsed = 0.0;
    return true;
}

bool ActionInterval::isDone() const { return _elapsed + FINISH_TOLERANCE >= _duration; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    progressTo(isDone() ? static_cast<double>(_duration) : std::max(0.0, _elapsed));
}

void FiniteTimeAction::progressTo(double time) {
    float t = 1.0f;
    // With a 2-second duration, time 0.5 gives 0.25. A zero duration skips the division and goes
    // straight to 1.
    if (time + FINISH_TOLERANCE < _duration) t = std::max(0.0f, static_cast<float>(time / _duration));
    update(t);
}

double ActionInterval::getOverflow() const { return std::max(0.0, _elapsed - _duration); }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    _done = true;
    update(1.0f);
}

}  // namespace eng
