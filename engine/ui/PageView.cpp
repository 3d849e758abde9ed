/*
 * Lays pages out in a row and slides the whole row by one number, _offset. A drag moves _offset
 * directly through dragTo; endDrag picks the page to rest on and scrollToPage sets up a slide that
 * update carries out frame by frame. placePages is what turns _offset into page positions, and
 * _curPage names the page at rest or being slid to.
 */
#include "engine/ui/PageView.h"

#include <cmath>

namespace eng::ui {

namespace {
constexpr float kDragThreshold = 7.0f;
constexpr float kTurnSeconds = 0.3f;
// A flick faster than this (points per second) turns the page whatever the distance.
constexpr float kFlickSpeed = 800.0f;
}  // namespace

bool PageView::init() {
    if (!Layout::init()) return false;
    _touchEnabled = true;
    _clippingEnabled = true;
    return true;
}

void PageView::onEnter() {
    Layout::onEnter();
    // The frame updates drive both the page slide and the touch clock that endDrag uses for speed.
    scheduleUpdate();
}

void PageView::onExit() {
    unscheduleUpdate();
    Layout::onExit();
}

void PageView::addChild(Node* child, int localZOrder, int tag) {
    Layout::addChild(child, localZOrder, tag);
    // Only Layout children count as pages; others are added as plain children and do not move with
    // the row.
    if (auto* page = dynamic_cast<Layout*>(child)) {
        if (!_pages.contains(page)) _pages.pushBack(page);
        page->setSize(getContentSize());
        placePages(_offset);
    }
}

void PageView::addPage(Layout* page) {
    if (page) addChild(page, page->getLocalZOrder(), page->getTag());
}

void PageView::removeChild(Node* child, bool cleanup) {
    auto* page = dynamic_cast<Layout*>(child);
    // Looked up before the base call, because removal changes the parent this test depends on.
    const long index = page && page->getParent() == this ? _pages.indexOf(page) : -1;
    Layout::removeChild(child, cleanup);
    if (index < 0) return;
    _pages.erase(static_cast<size_t>(index));
    // Removing the last of three pages while it is current moves _curPage from 2 to 1.
    if (_curPage >= _pages.size() && _curPage > 0) _curPage = _pages.size() - 1;
    placePages(-(static_cast<float>(_curPage) * getContentSize().width));
}

void PageView::removePageAtIndex(size_t index) {
    if (index < _pages.size()) removeChild(_pages.at(index), true);
}

void PageView::removeAllPages() {
    // Iterates over a copy because removeChild erases from _pages.
    const RefVector<Layout> pages = _pages;
    for (Layout* page : pages) removeChild(page, true);
    _curPage = 0;
    _offset = 0;
}

void PageView::onSizeChanged() {
    Layout::onSizeChanged();
    for (Layout* page : _pages) page->setSize(getContentSize());
    // The old offset was measured in old page widths, so it is computed again from the current
    // page.
    placePages(-(_curPage * getContentSize().width));
}

void PageView::placePages(float offset) {
    _offset = offset;
    float width = getContentSize().width;
    for (size_t i = 0; i < _pages.size(); ++i) {
        Layout* page = _pages.at(i);
        page->setAnchorPoint(Vec2::ZERO);
        // With a width of 320 and an offset of -320, page 1 sits at x 0 and page 0 at -320.
        page->setPosition(Vec2(offset + i * width, 0));
    }
}

void PageView::scrollToPage(size_t index) {
    if (_pages.empty()) return;
    if (index >= _pages.size()) index = _pages.size() - 1;
    bool turned = index != _curPage;
    _curPage = index;
    _animating = true;
    _animFrom = _offset;
    _animTo = -(index * getContentSize().width);
    _animElapsed = 0;
    // Called when the slide starts, not when it ends, and only if the page differs. It comes last,
    // so a listener that calls scrollToPage again finds the state complete.
    if (turned && _turnListener) _turnListener(this);
}

void PageView::update(float dt) {
    _touchTime += dt;
    if (!_animating) return;
    _animElapsed += dt;
    // Capped at 1 so that a long frame cannot carry the pages past the target.
    float t = std::min(1.0f, _animElapsed / kTurnSeconds);
    placePages(_animFrom + (_animTo - _animFrom) * t);
    if (t >= 1.0f) _animating = false;
}

void PageView::beginDrag(const Vec2& worldPoint) {
    _touchDown = true;
    _dragging = false;
    _animating = false;
    _touchStart = _touchLast = worldPoint;
    _touchTime = 0;
}

void PageView::dragTo(const Vec2& worldPoint) {
    if (!_touchDown || _pages.empty()) return;
    // _touchLast stays at the start until the threshold is passed, so the first step that counts
    // makes up the whole distance moved so far.
    if (!_dragging && std::fabs(worldPoint.x - _touchStart.x) < kDragThreshold) return;
    _dragging = true;
    float width = getContentSize().width;
    float lowest = -((_pages.size() - 1) * width);
    float next = _offset + (worldPoint.x - _touchLast.x);
    // Allows a quarter page of overshoot at both ends: three pages of 320 may range from -720 to
    // 80.
    placePages(std::max(lowest - width * 0.25f, std::min(width * 0.25f, next)));
    _touchLast = worldPoint;
}

void PageView::endDrag() {
    if (!_touchDown) return;
    _touchDown = false;
    if (!_dragging) return;
    _dragging = false;
    float width = getContentSize().width;
    float moved = _touchLast.x - _touchStart.x;
    // An average over the whole touch, not the speed at release. At 320 wide, 30 points in 0.03 s
    // is 1000 per second and turns the page, though the distance alone would need more than 80.
    float speed = _touchTime > 0 ? moved / _touchTime : 0.0f;
    size_t target = _curPage;
    bool turn = std::fabs(moved) > width * 0.25f || std::fabs(speed) > kFlickSpeed;
    if (turn && moved < 0 && _curPage + 1 < _pages.size()) target = _curPage + 1;
    if (turn && moved > 0 && _curPage > 0) target = _curPage - 1;
    // Also called with the unchanged page, which slides it back into place.
    scrollToPage(target);
}

Widget* PageView::createCloneInstance() { return PageView::create(); }

}  // namespace eng::ui
