#include "Battle/ShakeAction.h"

#include <new>

#include "Battle/EffectRandom.h"
#include "engine/core/Node.h"

ShakeAction* ShakeAction::createWithStrength(float duration, float strengthX, float strengthY) {
    ShakeAction* action = new (std::nothrow) ShakeAction();
    if (!action || !action->initWithDuration(duration)) {
        delete action;
        return nullptr;
    }
    action->_strengthX = strengthX;
    action->_strengthY = strengthY;
    action->autorelease();
    return action;
}

void ShakeAction::startWithTarget(eng::Node* target) {
    eng::ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

// A uniform draw from [-strength, strength).
static float drawOffset(float strength) {
    return static_cast<float>((EffectRandom::unit() * 2.0 - 1.0) * strength);
}

void ShakeAction::update(float t) {
    if (!_target) return;
    // Each update draws afresh and adds to the saved start, so offsets do not accumulate. With
    // strength 10 at t = 0.5 the node stays within 5 units of the start on that axis.
    float dx = drawOffset(_strengthX);
    float dy = drawOffset(_strengthY);
    _target->setPosition(_startPosition + eng::Vec2(dx * t, dy * t));
}

void ShakeAction::stop() {
    // The last update leaves the target displaced, so it is put back before the base class ends
    // the action.
    if (_target) _target->setPosition(_startPosition);
    eng::ActionInterval::stop();
}
