#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace eng::ui {

enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

// The base of every widget: a node with a size, a name the screens look it up by, touch events
// with a hit test, and cloning (widget trees are read once and copied for every screen that shows
// them). Child widgets are the widget's children that are widgets; a widget's own drawing parts
// (images, labels) are its protected children, so removing its children leaves it whole, and
// they are neither cloned nor looked up.
class Widget : public Node {
public:
    using TouchListener = std::function<void(Ref* sender, TouchEventType type)>;

    ENG_CREATE_FUNC(Widget)
    bool init() override;

    // ---- size ----
    // A size given here is kept; without one, pictures and labels take their content's size.
    virtual void setSize(const Size& size);
    const Size& getSize() const { return getContentSize(); }
    bool hasCustomSize() const { return _customSize; }

    // ---- touch ----
    virtual void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    // The bright (enabled-looking) state; false shows the disabled look and takes no touch.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    bool isHighlighted() const { return _highlighted; }
    // True when worldPoint lies inside the widget's rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Panels and lists that clip their children answer true; a touch outside them misses what
    // they hold.
    virtual bool isClippingEnabled() const { return false; }
    // True when every ancestor that clips its children contains worldPoint.
    bool isInsideClippingParents(const Vec2& worldPoint) const;
    // True when the widget and all its ancestors are visible.
    bool isShownOnStage() const;

    // A touch is offered with its location in world (design) points. Began answers whether the
    // widget takes the touch: it must be visible, touch enabled, bright and hit, and not clipped
    // away. The following calls go only to a widget that took the touch.
    virtual bool onTouchBegan(const Vec2& worldPoint);
    virtual void onTouchMoved(const Vec2& worldPoint);
    virtual void onTouchEnded(const Vec2& worldPoint);
    virtual void onTouchCancelled(const Vec2& worldPoint);
    // Scrolling containers hear about the touches of their descendants so that a drag that starts
    // on a cell still scrolls the list. The base passes the event on to its own parent widget.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint);

    void addTouchEventListener(TouchListener listener) { _touchListener = std::move(listener); }
    const Vec2& getTouchStartPos() const { return _touchStartPos; }
    const Vec2& getTouchMovePos() const { return _touchMovePos; }
    const Vec2& getTouchEndPos() const { return _touchEndPos; }
    // Ends a touch in progress without an "ended" event: the scrolling parent took it over.
    void cancelHighlight();

    // ---- tree ----
    Widget* getParentWidget() const;
    // The direct child widget of that name, or null.
    Widget* getChildWidgetByName(const std::string& name) const;
    // Depth first through the whole tree below (and including) root.
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    static Widget* seekWidgetByTag(Widget* root, int tag);
    // A scroll view answers the widgets of its inner container.
    virtual std::vector<Widget*> getChildWidgets() const;
    // Offers a touch that begins at worldPoint to the tree below root, topmost first (children
    // before their parent, later-drawn siblings first); every widget that takes it is appended to
    // takers. With firstOnly the walk stops at the first taker.
    static void offerTouch(Widget* root, const Vec2& worldPoint, bool firstOnly, std::vector<Widget*>& takers);

    // A deep copy of this widget and its child widgets, of the same classes; autoreleased.
    Widget* clone();

protected:
    Widget() = default;

    // A new autoreleased widget of this widget's own class (the copy target of clone()).
    virtual Widget* createCloneInstance();
    // What a kind adds to the common properties; the model is of the same class.
    virtual void copySpecialProperties(Widget* model) {}
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    virtual void onSizeChanged() {}
    // Called when the look must follow normal / pressed (highlighted) / disabled (not bright).
    virtual void onPressStateChanged() {}
    void setHighlighted(bool highlighted);
    void dispatchTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, const Vec2& worldPoint);

    // Content-sized kinds call this when their picture or text changes.
    void setContentSizeFromContent(const Size& size);

    bool _customSize = false;
    bool _touchEnabled = false;
    bool _bright = true;
    bool _highlighted = false;
    bool _keepsTouch = true;  // false once a scrolling parent took the touch over
    Vec2 _touchStartPos;
    Vec2 _touchMovePos;
    Vec2 _touchEndPos;
    TouchListener _touchListener;
};

}  // namespace eng::ui
