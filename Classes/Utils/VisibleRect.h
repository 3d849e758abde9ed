#pragma once
#include "engine/base/Geometry.h"

// The visible part of the design area and its corners, computed once on first use.
class VisibleRect {
public:
    static eng::Rect getVisibleRect();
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
    // Tests only: the next call measures again.
    static void resetForTest();

private:
    static void lazyInit();
};
