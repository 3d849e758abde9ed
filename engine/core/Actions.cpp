/*
 * Drives node properties from progress t: starting an action records the node's current value, and
 * each update() writes start plus change times t, computed afresh from that record. No rounding
 * error builds up between steps, and an eased t beyond 1 carries the value past its end, except
 * for opacity and colour, which are clamped to a byte. Because whole values are written, two
 * actions running on the same property overwrite each other, and the later writer in a step wins.
 */
#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Node.h"

namespace eng {

namespace {
template <class T>
T* made(T* action, float duration) {
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}
// Truncated; kept in range, since an eased t may overshoot 1.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    // Fading from 255 to 0, t = 0.5 gives 127.5, stored as 127; t = 1.1 gives -25.5, held at 0.
    float value = from + (static_cast<int>(to) - static_cast<int>(from)) * t;
    return static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, value)));
}
}  // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = made(new MoveTo(), duration);
    action->_end = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target) _target->setPosition(_start + (_end - _start) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = made(new MoveBy(), duration);
    action->_delta = delta;
    return action;
}

// Unlike MoveTo, the end follows from the start, so running it again moves the node on by another
// delta.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    if (_target) _target->setPosition(_start + _delta * t);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = made(new ScaleTo(), duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = made(new ScaleBy(), duration);
    action->_factorX = scaleX;
    action->_factorY = scaleY;
    return action;
}

void ScaleBy::startWithTarget(Node* target) {
    // The base start must come first, as it reads the scale being multiplied: from 2 with a factor
    // of 1.5 the end is 3, and a second run goes on to 4.5.
    ScaleTo::startWithTarget(target);
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = made(new RotateTo(), duration);
    action->_end = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = std::fmod(target->getRotation(), 360.0f);
    // From 350 to 10 the difference is -340, below -180, so it becomes 20 and the node turns
    // forward; the last value written is 370, not 10. A difference of exactly 180 either way keeps
    // its sign.
    _diff = std::fmod(_end - _start, 360.0f);
    if (_diff > 180.0f) _diff -= 360.0f;
    if (_diff < -180.0f) _diff += 360.0f;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = made(new RotateBy(), duration);
    action->_delta = degrees;
    return action;
}

// The delta is not reduced to a single turn, so 720 spins the node twice.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    if (_target) _target->setRotation(_start + _delta * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = made(new FadeTo(), duration);
    action->_to = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_from, _to, t));
}

// Fades from the opacity at the start, not from 0, so a node already at 255 shows no change.
FadeIn* FadeIn::create(float duration) {
    auto* action = made(new FadeIn(), duration);
    action->_to = 255;
    return action;
}

FadeOut* FadeOut::create(float duration) {
    auto* action = made(new FadeOut(), duration);
    action->_to = 0;
    return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    auto* action = made(new TintTo(), duration);
    action->_to = {red, green, blue};
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}

void TintTo::update(float t) {
    if (_target)
        _target->setColor({lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)});
}

DelayTime* DelayTime::create(float duration) { return made(new DelayTime(), duration); }

// Sets no duration; an empty function is accepted here and skipped in update().
CallFunc* CallFunc::create(std::function<void()> func) {
    auto* action = new CallFunc();
    action->_func = std::move(func);
    action->autorelease();
    return action;
}

void CallFunc::update(float t) {
    // A copy: the call may stop and release this action.
    std::function<void()> func = _func;
    if (func) func();
}

}  // namespace eng
