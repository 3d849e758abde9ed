/*
 * Starts a touch with all three locations equal, so its first delta is zero; each move then keeps
 * one step of history.
 */
#include "engine/input/Touch.h"

namespace eng {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new (std::nothrow) Touch();
    if (!touch) return nullptr;
    touch->_id = id;
    touch->_location = touch->_previousLocation = touch->_startLocation = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    _previousLocation = _location;
    _location = location;
}

}  // namespace eng
