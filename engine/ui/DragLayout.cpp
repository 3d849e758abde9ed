/*
 * Feeds two touch routes into the same beginDrag, dragTo and endDrag hooks: touches on the panel
 * itself, and events of widgets inside it, which arrive through interceptTouchEvent.
 */
#include "engine/ui/DragLayout.h"

namespace eng::ui {

bool DragLayout::onTouchBegan(const Vec2& worldPoint) {
    if (!Layout::onTouchBegan(worldPoint)) return false;
    beginDrag(worldPoint);
    return true;
}

void DragLayout::onTouchMoved(const Vec2& worldPoint) {
    Layout::onTouchMoved(worldPoint);
    dragTo(worldPoint);
}

void DragLayout::onTouchEnded(const Vec2& worldPoint) {
    Layout::onTouchEnded(worldPoint);
    endDrag();
}

void DragLayout::onTouchCancelled(const Vec2& worldPoint) {
    Layout::onTouchCancelled(worldPoint);
    endDrag();
}

void DragLayout::interceptTouchEvent(TouchEventType type, Widget* sender, const Vec2& worldPoint) {
    switch (type) {
        case TouchEventType::Began: beginDrag(worldPoint); break;
        case TouchEventType::Moved:
            dragTo(worldPoint);
            // Tested after dragTo, so a drag that starts on this very move already takes the
            // highlight off the widget.
            if (_dragging && sender != this) sender->cancelHighlight();
            break;
        case TouchEventType::Ended:
        case TouchEventType::Canceled: endDrag(); break;
    }
    // The base class gets the event in every case, after the drag hook has run.
    Layout::interceptTouchEvent(type, sender, worldPoint);
}

}  // namespace eng::ui
