#pragma once
#include <vector>

#include "engine/ui/DragLayout.h"

namespace eng::ui {

enum class ScrollDirection { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

// A clipping panel whose child widgets sit in an inner container that can be larger than the view
// and is dragged by touch, keeps moving with inertia after the finger lifts and, with bounce,
// springs back from beyond its ends. A drag that starts on a child widget scrolls as well and
// cancels that widget's touch.
class ScrollView : public DragLayout {
public:
    ENG_CREATE_FUNC(ScrollView)
    bool init() override;

    void setDirection(ScrollDirection direction) { _direction = direction; }
    ScrollDirection getDirection() const { return _direction; }
    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
    void setScrollEnabled(bool enabled) { _scrollEnabled = enabled; }
    bool isScrollEnabled() const { return _scrollEnabled; }

    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return _inner->getContentSize(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (or left) end, 100 the bottom (or right) end.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves the inner container to pos over seconds (at once for 0), clamped to its ends.
    void scrollInnerContainerTo(const Vec2& pos, float seconds);
    bool isScrolling() const { return _dragging || _moving; }

    // Child widgets go into the inner container; other nodes (drawing parts) stay on the view.
    void addChild(Node* child, int localZOrder, int tag) override;
    using Layout::addChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // The inner container is never removed: it is what the view scrolls.
    void removeChild(Node* child, bool cleanup = true) override;
    std::vector<Widget*> getChildWidgets() const override;


    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    ScrollView() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

    bool canScrollX() const;
    bool canScrollY() const;
    // The lowest and highest inner-container positions (x, y) that keep the view covered.
    Vec2 minOffset() const;
    Vec2 maxOffset() const;
    Vec2 clampOffset(const Vec2& pos) const;
    void moveInnerBy(const Vec2& delta);
    void beginDrag(const Vec2& worldPoint) override;
    void dragTo(const Vec2& worldPoint) override;
    void endDrag() override;

    Layout* _inner = nullptr;
    ScrollDirection _direction = ScrollDirection::Vertical;
    bool _bounce = false;
    bool _inertia = true;
    bool _scrollEnabled = true;

    // Touch state: where the drag is, whether it passed the threshold, recent moves for the speed.
    bool _touchDown = false;
    Vec2 _touchStart;
    Vec2 _touchLast;
    float _clock = 0.0f;
    struct Sample {
        float time;
        Vec2 delta;
    };
    std::vector<Sample> _samples;

    // Motion after the touch: inertia, springing back or a timed scroll.
    bool _moving = false;
    Vec2 _velocity;
    bool _timedScroll = false;
    Vec2 _scrollFrom, _scrollTo;
    float _scrollTime = 0.0f, _scrollElapsed = 0.0f;
};

}  // namespace eng::ui
