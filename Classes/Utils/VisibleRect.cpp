/*
 * Measures the director's visible rectangle and the view's x scale once, on the first call, and
 * answers later calls from that stored copy. Each getter runs lazyInit before it reads the shared
 * variables, so callers need no set-up call. A change of the view after that goes unnoticed until
 * resetForTest. The y axis points up: top is the rectangle's greatest y and bottom its least.
 */
#include "Utils/VisibleRect.h"

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

namespace {
bool measured = false;
eng::Rect visibleRect;
float realScale = 1.0f;
}  // namespace

void VisibleRect::lazyInit() {
    if (measured) return;
    measured = true;
    // Whatever these two return now is kept, so the view must have its final size and scale before
    // the first getter runs.
    visibleRect = eng::Director::getInstance()->getVisibleRect();
    realScale = eng::GLView::getInstance()->getScaleX();
}

void VisibleRect::resetForTest() { measured = false; }

eng::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return visibleRect;
}

eng::Vec2 VisibleRect::left() {
    lazyInit();
    return eng::Vec2(visibleRect.getMinX(), visibleRect.getMidY());
}

eng::Vec2 VisibleRect::right() {
    lazyInit();
    return eng::Vec2(visibleRect.getMaxX(), visibleRect.getMidY());
}

eng::Vec2 VisibleRect::top() {
    lazyInit();
    return eng::Vec2(visibleRect.getMidX(), visibleRect.getMaxY());
}

eng::Vec2 VisibleRect::bottom() {
    lazyInit();
    return eng::Vec2(visibleRect.getMidX(), visibleRect.getMinY());
}

eng::Vec2 VisibleRect::center() {
    lazyInit();
    return eng::Vec2(visibleRect.getMidX(), visibleRect.getMidY());
}

eng::Vec2 VisibleRect::leftTop() {
    lazyInit();
    return eng::Vec2(visibleRect.getMinX(), visibleRect.getMaxY());
}

eng::Vec2 VisibleRect::rightTop() {
    lazyInit();
    return eng::Vec2(visibleRect.getMaxX(), visibleRect.getMaxY());
}

eng::Vec2 VisibleRect::leftBottom() {
    lazyInit();
    return visibleRect.origin;
}

eng::Vec2 VisibleRect::rightBottom() {
    lazyInit();
    return eng::Vec2(visibleRect.getMaxX(), visibleRect.getMinY());
}

float VisibleRect::getWidth() {
    lazyInit();
    return visibleRect.size.width;
}

float VisibleRect::getHeight() {
    lazyInit();
    return visibleRect.size.height;
}

float VisibleRect::getRealScale() {
    lazyInit();
    return realScale;
}
