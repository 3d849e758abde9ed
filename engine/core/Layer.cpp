/*
 * Gives a full-window node its touch input by keeping its registration with the touch dispatcher
 * in step with its settings and its time on stage. Off stage the setters only store values, and
 * onEnter() registers with whatever they hold by then. On stage a change of mode or swallowing
 * goes through reregister(), which removes the old entry before it adds a new one.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::Layer() : _touchDispatcher(Director::getInstance()->getTouchDispatcher()) { _touchDispatcher->retain(); }

Layer::~Layer() {
    // The reference taken in the constructor keeps the dispatcher valid for this call, so it is
    // given up only afterwards.
    _touchDispatcher->removeDelegate(this);
    _touchDispatcher->release();
}

void Layer::registerWithTouchDispatcher() {
    if (_touchMode == TouchMode::OneByOne)
        _touchDispatcher->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
    else
        _touchDispatcher->addStandardDelegate(this, _touchPriority);
}

void Layer::reregister() {
    if (!isRunning()) return;
    _touchDispatcher->removeDelegate(this);
    if (_touchEnabled) registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
    if (_touchEnabled == enabled) return;
    _touchEnabled = enabled;
    reregister();
}

void Layer::setTouchMode(TouchMode mode) {
    if (_touchMode == mode) return;
    _touchMode = mode;
    if (_touchEnabled) reregister();
}

void Layer::setTouchPriority(int priority) {
    if (_touchPriority == priority) return;
    _touchPriority = priority;
    // Moved in place, so a touch this layer holds still reaches it.
    if (_touchEnabled && isRunning()) _touchDispatcher->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (_swallowsTouches == swallows) return;
    _swallowsTouches = swallows;
    if (_touchEnabled) reregister();
}

void Layer::onEnter() {
    if (_touchEnabled) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit() {
    // Done whatever _touchEnabled says, since a subclass may have registered by its own rules.
    _touchDispatcher->removeDelegate(this);
    Node::onExit();
}

}  // namespace eng
