#pragma once
#include <functional>

#include "engine/base/RefVector.h"
#include "engine/ui/DragLayout.h"

namespace eng::ui {

// Pages side by side, each the size of the view, turned by a horizontal drag: released past a
// quarter of the width (or flicked) it moves to the next or previous page, else back.
class PageView : public DragLayout {
public:
    using PageTurnListener = std::function<void(PageView* sender)>;

    ENG_CREATE_FUNC(PageView)
    bool init() override;

    void addPage(Layout* page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const RefVector<Layout>& getPages() const { return _pages; }
    Layout* getPage(size_t index) const { return index < _pages.size() ? _pages.at(index) : nullptr; }
    size_t getCurPageIndex() const { return _curPage; }
    void scrollToPage(size_t index);
    void addPageTurnListener(PageTurnListener listener) { _turnListener = std::move(listener); }

    // Child panels are pages; a page removed as a child (removeAllChildren too) is no page any more.
    void addChild(Node* child, int localZOrder, int tag) override;
    using Layout::addChild;
    void removeChild(Node* child, bool cleanup = true) override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    PageView() = default;
    Widget* createCloneInstance() override;
    void onSizeChanged() override;
    void placePages(float offset);
    void beginDrag(const Vec2& worldPoint) override;
    void dragTo(const Vec2& worldPoint) override;
    void endDrag() override;

    RefVector<Layout> _pages;
    size_t _curPage = 0;
    float _offset = 0.0f;  // x of page 0, 0 or negative
    bool _touchDown = false;
    Vec2 _touchStart, _touchLast;
    float _touchTime = 0.0f;
    bool _animating = false;
    float _animFrom = 0.0f, _animTo = 0.0f, _animElapsed = 0.0f;
    PageTurnListener _turnListener;
};

}  // namespace eng::ui
