#include "engine/platform/GLView.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

namespace {
GLView* s_shared = nullptr;
}

GLView* GLView::getInstance() {
    if (!s_shared) s_shared = new GLView();
    return s_shared;
}

void GLView::destroyInstance() { releaseAndNull(s_shared); }

GLView* GLView::create() {
    auto* view = new (std::nothrow) GLView();
    if (view) view->autorelease();
    return view;
}

GLView::~GLView() {
    for (auto& entry : _touches) entry.second->release();
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = {width, height};
    updateDesignSize();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _requestedDesignSize = {width, height};
    _policy = policy;
    updateDesignSize();
}

void GLView::updateDesignSize() {
    if (_frameSize.width <= 0.0f || _frameSize.height <= 0.0f || _requestedDesignSize.width <= 0.0f) {
        _designSize = _requestedDesignSize;
        _scale = 1.0f;
        return;
    }
    _scale = _frameSize.width / _requestedDesignSize.width;
    if (_policy == ResolutionPolicy::Expand && _requestedDesignSize.height > 0.0f)
        _scale = std::min(_scale, _frameSize.height / _requestedDesignSize.height);
    _designSize = {_frameSize.width / _scale, _frameSize.height / _scale};
}

void GLView::setSafeAreaInsets(float left, float top, float right, float bottom) {
    const float given[4] = {left, top, right, bottom};
    for (int i = 0; i < 4; ++i) _insets[i] = std::max(0.0f, given[i]);
}

Rect GLView::getSafeAreaRect() const {
    const Rect visible = getVisibleRect();
    const float left = _insets[0] / _scale, top = _insets[1] / _scale;
    const float right = _insets[2] / _scale, bottom = _insets[3] / _scale;
    const float width = std::max(0.0f, visible.size.width - left - right);
    const float height = std::max(0.0f, visible.size.height - top - bottom);
    return {visible.origin.x + std::min(left, visible.size.width), visible.origin.y + std::min(bottom, visible.size.height),
            width, height};
}

Viewport GLView::getViewport() const {
    Viewport viewport;
    viewport.pixelWidth = static_cast<int>(_frameSize.width);
    viewport.pixelHeight = static_cast<int>(_frameSize.height);
    viewport.scale = _scale;
    return viewport;
}

Vec2 GLView::convertFrameToDesign(float pixelX, float pixelY) const {
    // With that frame, pixel (300, 0) on the top row becomes (200, 800), the top edge of the
    // design.
    return {pixelX / _scale, (_frameSize.height - pixelY) / _scale};
}

void GLView::handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> began;
    for (int i = 0; i < count; ++i) {
        auto old = _touches.find(ids[i]);
        if (old != _touches.end()) {
            // The host lost the end of that touch: whoever holds it hears it was cancelled.
            Touch* lost = old->second;
            // Erased before the dispatch, so the map no longer holds the touch while handlers run;
            // its reference is released only after they return.
            _touches.erase(old);
            Director::getInstance()->getTouchDispatcher()->touchesCancelled({lost});
            lost->release();
        }
        Touch* touch = Touch::create(ids[i], convertFrameToDesign(xs[i], ys[i]));
        // This reference belongs to the map, and is dropped when the touch finishes, its id begins
        // again or the view is destroyed.
        touch->retain();
        _touches[ids[i]] = touch;
        began.push_back(touch);
    }
    Director::getInstance()->getTouchDispatcher()->touchesBegan(began);
}

void GLView::handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> moved;
    for (int i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        it->second->moveTo(convertFrameToDesign(xs[i], ys[i]));
        moved.push_back(it->second);
    }
    Director::getInstance()->getTouchDispatcher()->touchesMoved(moved);
}

void GLView::finishTouches(bool cancelled, int count, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> finished;
    for (int i = 0; i < count; ++i) {
        auto it = _touches.find(ids[i]);
        if (it == _touches.end()) continue;
        it->second->moveTo(convertFrameToDesign(xs[i], ys[i]));
        finished.push_back(it->second);  // keeps the reference until dispatched
        _touches.erase(it);
    }
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (cancelled)
        dispatcher->touchesCancelled(finished);
    else
        dispatcher->touchesEnded(finished);
    // The map entries are already gone, so this gives up their references, once the handlers have
    // run.
    for (Touch* touch : finished) touch->release();
}

void GLView::handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]) {
    finishTouches(false, count, ids, xs, ys);
}

void GLView::handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]) {
    finishTouches(true, count, ids, xs, ys);
}

}  // namespace eng
