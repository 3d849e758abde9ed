/*
 * Routes a layer's touches into the widget tree under one screen-sized root panel. A touch that
 * begins is offered to the tree, and the widget that takes it is kept in _touchedWidgets; later
 * move, end and cancel calls go straight to it without searching the tree again. init() must have
 * succeeded before widgets are added, looked up or touched, since those paths use _root directly.
 */
#include "engine/ui/TouchGroup.h"

#include "engine/core/Director.h"
#include "engine/input/Touch.h"

namespace eng::ui {

bool TouchGroup::init() {
    if (!Layer::init()) return false;
    _root = Layout::create();
    _root->setSize(Director::getInstance()->getWinSize());
    addChild(_root);
    return true;
}

void TouchGroup::addWidget(Widget* widget) {
    if (widget) _root->addChild(widget, widget->getLocalZOrder());
}

void TouchGroup::removeWidget(Widget* widget) {
    if (widget) _root->removeChild(widget, true);
}

void TouchGroup::clear() { _root->removeAllChildren(); }

void TouchGroup::removeChild(Node* child, bool cleanup) {
    // _root is a plain pointer used by nearly every method here, so the layer must not drop the
    // panel behind it.
    if (child != _root) Layer::removeChild(child, cleanup);
}

void TouchGroup::removeAllChildrenWithCleanup(bool cleanup) {
    _root->removeAllChildrenWithCleanup(cleanup);
    Layer::removeAllChildrenWithCleanup(cleanup);
}

Widget* TouchGroup::getWidgetByName(const std::string& name) const {
    // The search starts at the panel's children, so the panel itself is never the answer.
    for (Widget* child : _root->getChildWidgets()) {
        if (Widget* found = Widget::seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

Widget* TouchGroup::getWidgetByTag(int tag) const {
    for (Widget* child : _root->getChildWidgets()) {
        if (Widget* found = Widget::seekWidgetByTag(child, tag)) return found;
    }
    return nullptr;
}

bool TouchGroup::handleTouchBegan(const Vec2& worldPoint) {
    _touchedWidgets.clear();
    std::vector<Widget*> takers;
    // firstOnly is true and the list starts empty, so at most one widget ends up in takers.
    Widget::offerTouch(_root, worldPoint, true, takers);
    for (Widget* widget : takers) _touchedWidgets.pushBack(widget);
    return !takers.empty();
}

void TouchGroup::handleTouchMoved(const Vec2& worldPoint) {
    // Loop over a copy, because a listener may change _touchedWidgets during the call.
    RefVector<Widget> widgets = _touchedWidgets;
    for (Widget* widget : widgets) widget->onTouchMoved(worldPoint);
}

void TouchGroup::handleTouchEnded(const Vec2& worldPoint) {
    // The list is emptied before any listener runs, so a touch begun from inside a listener is
    // stored afresh and not wiped afterwards.
    RefVector<Widget> widgets = std::move(_touchedWidgets);
    _touchedWidgets.clear();
    for (Widget* widget : widgets) widget->onTouchEnded(worldPoint);
}

void TouchGroup::handleTouchCancelled(const Vec2& worldPoint) {
    RefVector<Widget> widgets = std::move(_touchedWidgets);
    _touchedWidgets.clear();
    for (Widget* widget : widgets) widget->onTouchCancelled(worldPoint);
}

bool TouchGroup::onTouchBegan(Touch* touch) { return handleTouchBegan(touch->getLocation()); }
void TouchGroup::onTouchMoved(Touch* touch) { handleTouchMoved(touch->getLocation()); }
void TouchGroup::onTouchEnded(Touch* touch) { handleTouchEnded(touch->getLocation()); }
void TouchGroup::onTouchCancelled(Touch* touch) { handleTouchCancelled(touch->getLocation()); }

}  // namespace eng::ui
