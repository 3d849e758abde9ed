/*
 * Scrolls a panel by moving one inner container, which holds the child widgets, under a clipping
 * view. A touch runs through beginDrag(), dragTo() and endDrag(); after a drag, endDrag() sets
 * _moving and a speed, and update() then lets the container glide or spring back, or plays a timed
 * scroll. The container's y is 0 at the bottom end and most negative at the top end. The clock
 * that stamps the drag samples advances in update(), so it runs only while the view is entered and
 * scheduled.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {
// A touch has to travel this far (points) before it counts as a drag rather than a tap.
constexpr float kDragThreshold = 7.0f;
// Inertia keeps this share of its speed after one second.
constexpr float kInertiaKeptPerSecond = 0.02f;
// In points per second; a glide slower than this counts as standing still.
constexpr float kStopSpeed = 10.0f;
// Speed is measured over the moves of this last stretch of the drag.
constexpr float kSpeedWindow = 0.1f;
// Beyond an end the container follows the finger at this share, and springs back at this rate.
constexpr float kOverscrollResistance = 0.5f;
// Per second, applied frame by frame: at 60 frames a second each frame closes 12 / 60 = 0.2 of the
// remaining distance.
constexpr float kSpringRate = 12.0f;
}  // namespace

bool ScrollView::init() {
    if (!Layout::init()) return false;
    _touchEnabled = true;
    _clippingEnabled = true;
    _inner = Layout::create();
    // The base version is called by name because this class's addChild() would hand the container
    // to itself, _inner being set already.
    Layout::addChild(_inner, 0, -1);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    unscheduleUpdate();
    Layout::onExit();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (_inner && dynamic_cast<Widget*>(child)) {
        _inner->addChild(child, localZOrder, tag);
        return;
    }
    Layout::addChild(child, localZOrder, tag);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child != _inner) Layout::removeChild(child, cleanup);
}

std::vector<Widget*> ScrollView::getChildWidgets() const { return _inner->getChildWidgets(); }

// Passing the container's own size through the setter again stretches it where the view has
// outgrown it.
void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    setInnerContainerSize(_inner->getContentSize());
}

// Example: in a view 300 high, a container 500 high at y = -150 is scrolled 50 from the top; grown
// to 800 it moves to 300 - 800 + 50 = -450, still 50 from the top. The old size is copied first
// because setSize() replaces it.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size old = _inner->getContentSize();
    // Keep the same distance scrolled from the top, so growing content does not move the view;
    // a container never sized before starts at the top.
    float scrolledFromTop = old.height > 0 ? _inner->getPositionY() + old.height - view.height : 0.0f;
    _inner->setSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    Vec2 pos(_inner->getPositionX(), view.height - _inner->getContentSize().height + scrolledFromTop);
    _inner->setPosition(clampOffset(pos));
}

bool ScrollView::canScrollX() const {
    return _direction == ScrollDirection::Horizontal || _direction == ScrollDirection::Both;
}
bool ScrollView::canScrollY() const {
    return _direction == ScrollDirection::Vertical || _direction == ScrollDirection::Both;
}

// A view 300 high over a container 500 high gives -200. The cap at 0 keeps the low end from
// passing maxOffset(), which std::clamp in clampOffset() requires.
Vec2 ScrollView::minOffset() const {
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::maxOffset() const { return Vec2::ZERO; }

Vec2 ScrollView::clampOffset(const Vec2& pos) const {
    Vec2 lo = minOffset(), hi = maxOffset();
    return Vec2(std::clamp(pos.x, lo.x, hi.x), std::clamp(pos.y, lo.y, hi.y));
}

// Each jump clears _moving first, or update() would carry on with a glide or timed scroll from the
// new place.
void ScrollView::jumpToTop() { _moving = false; _inner->setPositionY(minOffset().y); }
void ScrollView::jumpToBottom() { _moving = false; _inner->setPositionY(0); }
void ScrollView::jumpToLeft() { _moving = false; _inner->setPositionX(0); }
void ScrollView::jumpToRight() { _moving = false; _inner->setPositionX(minOffset().x); }

void ScrollView::jumpToPercentVertical(float percent) {
    _moving = false;
    // The percentage is turned round because the top is the negative end: with a lowest offset of
    // -200, 25 percent gives -200 * 75 / 100 = -150. The horizontal version needs no turning, as
    // its left end is 0.
    _inner->setPositionY(minOffset().y * (100.0f - std::clamp(percent, 0.0f, 100.0f)) / 100.0f);
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    _moving = false;
    _inner->setPositionX(minOffset().x * std::clamp(percent, 0.0f, 100.0f) / 100.0f);
}

// Neither the direction nor _scrollEnabled is consulted, so code can scroll a view that a finger
// cannot. Only a positive duration reaches _scrollTime, which update() divides by.
void ScrollView::scrollInnerContainerTo(const Vec2& pos, float seconds) {
    Vec2 target = clampOffset(pos);
    if (seconds <= 0) {
        _moving = false;
        _inner->setPosition(target);
        return;
    }
    _moving = true;
    _timedScroll = true;
    _scrollFrom = _inner->getPosition();
    _scrollTo = target;
    _scrollTime = seconds;
    _scrollElapsed = 0;
}

void ScrollView::moveInnerBy(const Vec2& delta) {
    Vec2 step(canScrollX() ? delta.x : 0.0f, canScrollY() ? delta.y : 0.0f);
    Vec2 pos = _inner->getPosition();
    Vec2 clamped = clampOffset(pos);
    // Beyond an end the finger moves the container less; without bounce not at all.
    if (_bounce) {
        // Resistance is judged per axis from the position before the step, so the move that first
        // crosses an end still counts in full.
        if (pos.x != clamped.x) step.x *= kOverscrollResistance;
        if (pos.y != clamped.y) step.y *= kOverscrollResistance;
        _inner->setPosition(pos + step);
    } else {
        _inner->setPosition(clampOffset(pos + step));
    }
}

// Touching down stops a glide or timed scroll at once, before it is known whether the touch
// becomes a drag.
void ScrollView::beginDrag(const Vec2& worldPoint) {
    _touchDown = true;
    _dragging = false;
    _moving = false;
    _timedScroll = false;
    _touchStart = worldPoint;
    _touchLast = worldPoint;
    _samples.clear();
}

void ScrollView::dragTo(const Vec2& worldPoint) {
    if (!_touchDown || !_scrollEnabled || _direction == ScrollDirection::None) return;
    if (!_dragging) {
        Vec2 moved = worldPoint - _touchStart;
        float along = canScrollX() && canScrollY() ? moved.length()
                      : canScrollX()                ? std::fabs(moved.x)
                                                    : std::fabs(moved.y);
        if (along < kDragThreshold) return;
        _dragging = true;
    }
    // _touchLast still holds the starting point when the threshold is passed, so the first step
    // includes the distance covered until then and the container catches up with the finger.
    Vec2 delta = worldPoint - _touchLast;
    _touchLast = worldPoint;
    moveInnerBy(delta);
    _samples.push_back({_clock, delta});
}

// A touch that stayed under the threshold starts no motion. After a real drag _moving is set even
// at zero speed, because the container may lie beyond an end and update() has to bring it back.
void ScrollView::endDrag() {
    if (!_touchDown) return;
    _touchDown = false;
    bool dragged = _dragging;
    _dragging = false;
    if (!dragged) return;
    _velocity = Vec2::ZERO;
    if (_inertia && !_samples.empty()) {
        float first = _samples.front().time;
        Vec2 sum;
        for (const Sample& s : _samples) {
            if (_clock - s.time <= kSpeedWindow) {
                sum += s.delta;
                first = std::min(first, s.time);
            }
        }
        float span = std::max(_clock - first, 1.0f / 60.0f);
        if (_clock - _samples.back().time <= kSpeedWindow) _velocity = sum / span;
    }
    _moving = true;
    _timedScroll = false;
}

// The clock advances before the early return, since drag samples need it while nothing moves by
// itself. After that a timed scroll comes first, then a container beyond an end, then plain
// inertia.
void ScrollView::update(float dt) {
    _clock += dt;
    if (!_moving || _dragging) return;
    Vec2 pos = _inner->getPosition();
    if (_timedScroll) {
        _scrollElapsed += dt;
        // Capping at 1 makes a late frame land exactly on the target.
        float t = std::min(1.0f, _scrollElapsed / _scrollTime);
        _inner->setPosition(_scrollFrom + (_scrollTo - _scrollFrom) * t);
        if (t >= 1.0f) _moving = _timedScroll = false;
        return;
    }
    Vec2 clamped = clampOffset(pos);
    bool outside = pos != clamped;
    if (outside && !_bounce) {
        _inner->setPosition(clamped);
        _moving = false;
        return;
    }
    if (outside) {
        // Spring back toward the end that was passed; what speed is left dies quickly.
        _velocity = _velocity * std::pow(1e-4f, dt);
        Vec2 next = pos + _velocity * dt;
        // The cap keeps a long frame from overshooting the end: a dt of 0.1 would give 1.2, which
        // becomes 1 and lands on it.
        next = next + (clamped - next) * std::min(1.0f, kSpringRate * dt);
        if ((clamped - next).length() < 0.5f && _velocity.length() < kStopSpeed) {
            next = clamped;
            _moving = false;
        }
        _inner->setPosition(next);
        return;
    }
    if (_velocity.length() < kStopSpeed) {
        _moving = false;
        return;
    }
    Vec2 step(canScrollX() ? _velocity.x * dt : 0.0f, canScrollY() ? _velocity.y * dt : 0.0f);
    Vec2 next = pos + step;
    _inner->setPosition(_bounce ? next : clampOffset(next));
    // Without bounce, reaching an end on either axis ends the whole glide.
    if (!_bounce && next != clampOffset(next)) _moving = false;
    // Raising the share to dt makes the slowdown independent of the frame rate: 1000 points per
    // second falls to about 141 after half a second and 20 after one.
    _velocity = _velocity * std::pow(kInertiaKeptPerSecond, dt);
}

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) return;
    _direction = view->_direction;
    _bounce = view->_bounce;
    _inertia = view->_inertia;
    _scrollEnabled = view->_scrollEnabled;
    // The size goes first because setting it also repositions the container; the model's position
    // is then put on top.
    setInnerContainerSize(view->getInnerContainerSize());
    _inner->setPosition(view->_inner->getPosition());
}

}  // namespace eng::ui
