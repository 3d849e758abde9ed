/*
 * Wraps an interval action and bends its progress: each update maps t through ease() and passes
 * the result to the inner action, which is started and stopped along with the wrapper and stays
 * retained until the wrapper is destroyed.
 */
#include "engine/core/ActionEase.h"

#include <cmath>

namespace eng {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    initWithDuration(action->getDuration());
    action->retain();
    _inner = action;
    return true;
}

ActionEase::~ActionEase() { releaseAndNull(_inner); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* ease = new EaseElasticOut();
    if (!ease->initWithAction(action)) {
        delete ease;
        return nullptr;
    }
    ease->_period = period;
    ease->autorelease();
    return ease;
}

float EaseElasticOut::ease(float t) const {
    // At t = 1 the decaying wave can still be off by up to 2^-10, so both ends are returned
    // exactly.
    if (t == 0.0f || t == 1.0f) return t;
    const float pi = 3.14159265358979f;
    float shift = _period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * pi * 2.0f / _period) + 1.0f;
}

}  // namespace eng
