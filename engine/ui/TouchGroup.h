#pragma once
#include <string>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/core/Layer.h"
#include "engine/ui/Layout.h"

namespace eng::ui {

// A layer that holds widget trees and hands them its touches: a touch that begins goes to the
// topmost widget that takes it, and that widget alone sees the rest of the touch.
class TouchGroup : public Layer {
public:
    ENG_CREATE_FUNC(TouchGroup)
    bool init() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void clear();
    Widget* getWidgetByName(const std::string& name) const;
    Widget* getWidgetByTag(int tag) const;
    // The screen-sized panel the widgets are added to; it takes no touch itself. It stays a child
    // (walks of the tree find the widgets in it) but no removal takes it: removing all children
    // clears it instead.
    Layout* getRootWidget() const { return _root; }
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Touch handling in world points, for the layer's own delegate or a layer that forwards its
    // touches. Began answers whether a widget took the touch.
    bool handleTouchBegan(const Vec2& worldPoint);
    void handleTouchMoved(const Vec2& worldPoint);
    void handleTouchEnded(const Vec2& worldPoint);
    void handleTouchCancelled(const Vec2& worldPoint);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    TouchGroup() = default;

private:
    Layout* _root = nullptr;
    RefVector<Widget> _touchedWidgets;
};

}  // namespace eng::ui
