#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

// One finger (or the mouse) on the screen, in design coordinates (points, origin bottom-left, y up).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // A new position of the same touch; the old one becomes the previous location.
    void moveTo(const Vec2& location);

private:
    Touch() = default;
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace eng
