/*
 * Claims touches that begin outside the area; those inside it, or all of them while blocking is
 * off, are declined and go on to other listeners.
 */
#include "Scenes/TouchBlockLayer.h"

#include "engine/input/Touch.h"

namespace {
// Before every other layer and panel.
constexpr int kTouchBlockPriority = -99999;
}

bool TouchBlockLayer::init() {
    if (!GameBaseLayer::init()) return false;
    _touchArea = eng::Rect(0, 0, 0, 0);
    _blocking = true;
    return true;
}

void TouchBlockLayer::onEnter() {
    GameBaseLayer::onEnter();
    setTouchEnabled(true);
    setTouchPriority(kTouchBlockPriority);
    setTouchMode(eng::TouchMode::OneByOne);
}

bool TouchBlockLayer::onTouchBegan(eng::Touch* touch) {
    if (!_blocking) return false;
    // getLocation() is in world coordinates, so the area must be too.
    return !_touchArea.containsPoint(touch->getLocation());
}
