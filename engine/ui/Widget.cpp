/*
 * Implements what widgets share: sizing, hit testing, the life of a touch, lookup by name or tag,
 * and deep copying. offerTouch() walks a tree front to back and asks widgets through
 * onTouchBegan(); a taker then gets the later touch calls, each of which tells the parent chain
 * first and the widget's own listener last. _highlighted and _keepsTouch carry the state between
 * those calls and decide whether a release counts as Ended or Canceled.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

namespace eng::ui {

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setSize(const Size& size) {
    _customSize = true;
    setContentSize(size);
    onSizeChanged();
}

void Widget::setContentSizeFromContent(const Size& size) {
    // A size set by hand wins: after setSize(200 x 50), a 64 x 64 picture leaves the widget at 200
    // x 50.
    if (_customSize) return;
    setContentSize(size);
    onSizeChanged();
}

void Widget::setBright(bool bright) {
    if (_bright == bright) return;
    _bright = bright;
    // Pressed and disabled exclude each other, so the highlight is dropped directly and the single
    // call below refreshes the look for both changes.
    if (!bright) _highlighted = false;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The edges count as inside: on a 100 x 40 widget the local point (100, 40) hits and (101, 40)
    // misses.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isInsideClippingParents(const Vec2& worldPoint) const {
    for (Widget* parent = getParentWidget(); parent; parent = parent->getParentWidget()) {
        if (parent->isClippingEnabled() && !parent->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isShownOnStage() const {
    // This climbs through plain nodes as well as widgets, so a hidden layer hides the widgets in
    // it.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Vec2& worldPoint) {
    if (!_touchEnabled || !_bright || !isShownOnStage() || !hitTest(worldPoint) ||
        !isInsideClippingParents(worldPoint)) {
        return false;
    }
    _touchStartPos = worldPoint;
    _touchMovePos = worldPoint;
    // Set before the events go out, so listeners already see the widget as highlighted.
    setHighlighted(true);
    // Keep this widget alive through listeners that remove it from its tree.
    retain();
    propagateTouchEvent(TouchEventType::Began, worldPoint);
    dispatchTouchEvent(TouchEventType::Began);
    release();
    return true;
}

void Widget::onTouchMoved(const Vec2& worldPoint) {
    _touchMovePos = worldPoint;
    retain();
    propagateTouchEvent(TouchEventType::Moved, worldPoint);
    // Read after the parents have heard the move: if one of them called cancelHighlight(), the
    // pressed look must not come back. Otherwise the highlight follows the finger off the widget
    // and on again.
    if (_keepsTouch) setHighlighted(hitTest(worldPoint));
    dispatchTouchEvent(TouchEventType::Moved);
    release();
}

void Widget::onTouchEnded(const Vec2& worldPoint) {
    _touchEndPos = worldPoint;
    retain();
    propagateTouchEvent(TouchEventType::Ended, worldPoint);
    // Taken after the parents have heard the release and before the highlight is cleared. A finger
    // that slid off, or a parent that took the touch over, has left it false, so the listener gets
    // Canceled instead of Ended.
    bool highlighted = _highlighted;
    setHighlighted(false);
    dispatchTouchEvent(highlighted ? TouchEventType::Ended : TouchEventType::Canceled);
    // Ready for the next touch; without this a widget once taken over by a scrolling parent would
    // no longer follow the finger.
    _keepsTouch = true;
    release();
}

void Widget::onTouchCancelled(const Vec2& worldPoint) {
    retain();
    propagateTouchEvent(TouchEventType::Canceled, worldPoint);
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::Canceled);
    _keepsTouch = true;
    release();
}

void Widget::cancelHighlight() {
    _keepsTouch = false;
    setHighlighted(false);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    // The original sender is passed on unchanged, so a container far up still learns which widget
    // was touched.
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, sender, worldPoint);
}

void Widget::propagateTouchEvent(TouchEventType type, const Vec2& worldPoint) {
    if (Widget* parent = getParentWidget()) parent->interceptTouchEvent(type, this, worldPoint);
}

void Widget::dispatchTouchEvent(TouchEventType type) {
    if (!_touchListener) return;
    // The listener may replace itself; call a copy.
    TouchListener listener = _touchListener;
    listener(this, type);
}

Widget* Widget::getParentWidget() const { return dynamic_cast<Widget*>(getParent()); }

std::vector<Widget*> Widget::getChildWidgets() const {
    std::vector<Widget*> widgets;
    for (Node* child : getChildren()) {
        if (Widget* widget = dynamic_cast<Widget*>(child)) widgets.push_back(widget);
    }
    return widgets;
}

void Widget::offerTouch(Widget* root, const Vec2& worldPoint, bool firstOnly, std::vector<Widget*>& takers) {
    // A hidden widget closes off its whole subtree.
    if (!root || !root->isVisible()) return;
    std::vector<Widget*> children = root->getChildWidgets();
    // The sort must be stable to keep child order among equal z orders. Siblings A (z 0), B (z 1),
    // C (z 0) sort to A, C, B and are offered the touch as B, C, A.
    std::stable_sort(children.begin(), children.end(),
                     [](Widget* a, Widget* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        offerTouch(*it, worldPoint, firstOnly, takers);
        if (firstOnly && !takers.empty()) return;
    }
    if (root->onTouchBegan(worldPoint)) takers.push_back(root);
}

Widget* Widget::getChildWidgetByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        Widget* widget = dynamic_cast<Widget*>(child);
        if (widget && widget->getName() == name) return widget;
    }
    return nullptr;
}

Widget* Widget::seekWidgetByName(Widget* root, const std::string& name) {
    if (!root) return nullptr;
    // The root is tested before its descendants, so with duplicate names the first in depth-first
    // order wins.
    if (root->getName() == name) return root;
    for (Widget* child : root->getChildWidgets()) {
        if (Widget* found = seekWidgetByName(child, name)) return found;
    }
    return nullptr;
}

Widget* Widget::seekWidgetByTag(Widget* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (Widget* child : root->getChildWidgets()) {
        if (Widget* found = seekWidgetByTag(child, tag)) return found;
    }
    return nullptr;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

Widget* Widget::clone() {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

void Widget::copyProperties(Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setAnchorPoint(model->getAnchorPoint());
    // The flag is copied and the size set through setContentSize(), because setSize() would mark a
    // content-sized copy as having a custom size.
    _customSize = model->_customSize;
    setContentSize(model->getSize());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setLocalZOrder(model->getLocalZOrder());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    _touchEnabled = model->_touchEnabled;
    _bright = model->_bright;
    // The kind's own properties come before the two hooks below, so the hooks see the finished
    // state. The touch listener is not copied here.
    copySpecialProperties(model);
    onSizeChanged();
    onPressStateChanged();
}

void Widget::copyClonedWidgetChildren(Widget* model) {
    for (Widget* child : model->getChildWidgets()) {
        if (Widget* copy = child->clone()) addChild(copy, child->getLocalZOrder());
    }
}

}  // namespace eng::ui
