#pragma once
#include "engine/base/Geometry.h"

// The visible part of the design area and its corners, read from the view on every call, so a
// resized frame is seen at once; and the safe area, the visible part less a notch or rounded
// corners, where touchables and text belong.
class VisibleRect {
public:
    static eng::Rect getVisibleRect();
    static eng::Rect getSafeAreaRect();
    static eng::Vec2 left();
    static eng::Vec2 right();
    static eng::Vec2 top();
    static eng::Vec2 bottom();
    static eng::Vec2 center();
    static eng::Vec2 leftTop();
    static eng::Vec2 rightTop();
    static eng::Vec2 leftBottom();
    static eng::Vec2 rightBottom();
    static float getWidth();
    static float getHeight();
    // Frame pixels per design point.
    static float getRealScale();
};
