#pragma once
#include "engine/ui/Layout.h"

namespace eng::ui {

// A panel moved by dragging (scroll views, page views). A touch on the panel itself or on any
// widget inside it drives the drag; once the touch drags, the widget under it no longer counts as
// touched.
class DragLayout : public Layout {
public:
    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;
    void onTouchEnded(const Vec2& worldPoint) override;
    void onTouchCancelled(const Vec2& worldPoint) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) override;

protected:
    DragLayout() = default;
    virtual void beginDrag(const Vec2& worldPoint) = 0;
    virtual void dragTo(const Vec2& worldPoint) = 0;
    virtual void endDrag() = 0;

    bool _dragging = false;
};

}  // namespace eng::ui
