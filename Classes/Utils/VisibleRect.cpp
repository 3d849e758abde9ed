#include "Utils/VisibleRect.h"

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"

eng::Rect VisibleRect::getVisibleRect() { return eng::Director::getInstance()->getVisibleRect(); }

eng::Rect VisibleRect::getSafeAreaRect() { return eng::Director::getInstance()->getOpenGLView()->getSafeAreaRect(); }

eng::Vec2 VisibleRect::left() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMinX(), r.getMidY());
}

eng::Vec2 VisibleRect::right() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMaxX(), r.getMidY());
}

eng::Vec2 VisibleRect::top() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMidX(), r.getMaxY());
}

eng::Vec2 VisibleRect::bottom() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMidX(), r.getMinY());
}

eng::Vec2 VisibleRect::center() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMidX(), r.getMidY());
}

eng::Vec2 VisibleRect::leftTop() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMinX(), r.getMaxY());
}

eng::Vec2 VisibleRect::rightTop() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMaxX(), r.getMaxY());
}

eng::Vec2 VisibleRect::leftBottom() { return getVisibleRect().origin; }

eng::Vec2 VisibleRect::rightBottom() {
    const eng::Rect r = getVisibleRect();
    return eng::Vec2(r.getMaxX(), r.getMinY());
}

float VisibleRect::getWidth() { return getVisibleRect().size.width; }

float VisibleRect::getHeight() { return getVisibleRect().size.height; }

float VisibleRect::getRealScale() { return eng::Director::getInstance()->getOpenGLView()->getScaleX(); }
