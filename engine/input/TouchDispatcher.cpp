/*
 * Keeps delegates in one list sorted by priority and runs touch events through it, first touch by
 * touch to the targeted handlers, then as one batch to the standard ones. During a dispatch the
 * list itself stays as it is: a removal only marks the handler dead, an addition waits in _pending
 * and a changed priority in _moved. When the outermost dispatch ends, it repositions the moved
 * handlers, purges the dead ones and inserts the pending ones, in that order.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace eng {

TouchDispatcher* TouchDispatcher::create() {
    auto* dispatcher = new (std::nothrow) TouchDispatcher();
    if (dispatcher) dispatcher->autorelease();
    return dispatcher;
}

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::insert(std::shared_ptr<Handler> handler) {
    // upper_bound finds the place behind equal priorities: with 0, 5, 5, 10 in the list, a new 5
    // goes in just before the 10. The list must already be sorted.
    auto at = std::upper_bound(_handlers.begin(), _handlers.end(), handler->priority,
                               [](int priority, const std::shared_ptr<Handler>& h) { return priority < h->priority; });
    _handlers.insert(at, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    // Dropping any earlier registration leaves a delegate with one live handler, which starts
    // without claimed touches.
    removeDelegate(delegate);
    // The cast gives null for a delegate that is not a Ref; touches() then calls it without
    // retaining it.
    auto handler = std::make_shared<Handler>(
        Handler{delegate, dynamic_cast<Ref*>(delegate), priority, true, swallowsTouches, {}});
    if (_dispatching)
        _pending.push_back(std::move(handler));
    else
        insert(std::move(handler));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    removeDelegate(delegate);
    auto handler =
        std::make_shared<Handler>(Handler{delegate, dynamic_cast<Ref*>(delegate), priority, false, false, {}});
    if (_dispatching)
        _pending.push_back(std::move(handler));
    else
        insert(std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto& handler : _handlers)
        if (handler->delegate == delegate) handler->dead = true;
    for (auto& handler : _pending)
        if (handler->delegate == delegate) handler->dead = true;
    if (!_dispatching) purge();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& handler : _handlers) handler->dead = true;
    for (auto& handler : _pending) handler->dead = true;
    if (!_dispatching) purge();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    // Pending handlers come first because a delegate re-added during a dispatch has its live
    // handler here and a dead one in the main list. Changing the number is enough, as insert()
    // sorts it in later.
    for (auto& handler : _pending) {
        if (handler->dead || handler->delegate != delegate) continue;
        handler->priority = priority;
        return;
    }
    for (auto& handler : _handlers) {
        if (handler->dead || handler->delegate != delegate) continue;
        // The handler keeps the touches it claimed; only its place changes.
        handler->priority = priority;
        if (_dispatching)
            _moved.push_back(handler);
        else
            reposition(handler);
        return;
    }
}

void TouchDispatcher::reposition(const std::shared_ptr<Handler>& handler) {
    auto it = std::find(_handlers.begin(), _handlers.end(), handler);
    if (it == _handlers.end()) return;
    // The argument may be a reference to the very list element being erased, after which it would
    // no longer name this handler. The copy also keeps the handler alive until it is inserted
    // again.
    std::shared_ptr<Handler> kept = handler;
    _handlers.erase(it);
    insert(std::move(kept));
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const auto& list : {&_handlers, &_pending})
        for (const auto& handler : *list)
            if (!handler->dead && handler->delegate == delegate) return true;
    return false;
}

// Returns true when the touch is to be kept from later handlers. Phases after Began reach only a
// delegate that claimed the touch, and a claim without swallowing lets the touch go on.
bool TouchDispatcher::dispatchTargeted(Handler& handler, TouchPhase phase, Touch* touch) {
    TouchDelegate* delegate = handler.delegate;
    if (phase == TouchPhase::Began) {
        if (!delegate->onTouchBegan(touch)) return false;
        // The delegate may have removed itself inside the call; a dead handler records no claim.
        if (!handler.dead) handler.claimed.push_back(touch);
        return handler.swallows;
    }
    auto it = std::find(handler.claimed.begin(), handler.claimed.end(), touch);
    if (it == handler.claimed.end()) return false;
    if (phase == TouchPhase::Moved) {
        delegate->onTouchMoved(touch);
    } else {
        // The claim goes before the call, since the delegate may cause a nested dispatch that
        // changes the list and makes the iterator invalid.
        handler.claimed.erase(it);
        if (phase == TouchPhase::Ended)
            delegate->onTouchEnded(touch);
        else
            delegate->onTouchCancelled(touch);
    }
    return handler.swallows;
}

void TouchDispatcher::dispatchStandard(Handler& handler, TouchPhase phase, const std::vector<Touch*>& touches) {
    switch (phase) {
        case TouchPhase::Began: handler.delegate->onTouchesBegan(touches); break;
        case TouchPhase::Moved: handler.delegate->onTouchesMoved(touches); break;
        case TouchPhase::Ended: handler.delegate->onTouchesEnded(touches); break;
        case TouchPhase::Cancelled: handler.delegate->onTouchesCancelled(touches); break;
    }
}

void TouchDispatcher::touches(TouchPhase phase, const std::vector<Touch*>& touchList) {
    if (!_dispatchEvents || touchList.empty()) return;
    ++_dispatching;
    // Handlers are shared so one removed (or re-added) from inside a call stays valid to the end.
    std::vector<std::shared_ptr<Handler>> handlers = _handlers;
    // Swallowed touches leave this copy, while the caller's list stays whole for the releases
    // below. If a targeted delegate swallows A out of A and B, the standard ones receive only B.
    std::vector<Touch*> unswallowed = touchList;
    for (Touch* touch : touchList) {
        touch->retain();
        for (auto& handler : handlers) {
            // The dead mark is read just before each call, so a handler removed by an earlier call
            // in this same event is passed over.
            if (handler->dead || !handler->targeted) continue;
            // The call may drop the last other reference to the delegate; this one keeps it alive
            // until the call returns.
            if (handler->owner) handler->owner->retain();
            bool swallowed = dispatchTargeted(*handler, phase, touch);
            if (handler->owner) handler->owner->release();
            if (swallowed) {
                unswallowed.erase(std::remove(unswallowed.begin(), unswallowed.end(), touch), unswallowed.end());
                break;
            }
        }
    }
    if (!unswallowed.empty()) {
        for (auto& handler : handlers) {
            if (handler->dead || handler->targeted) continue;
            if (handler->owner) handler->owner->retain();
            dispatchStandard(*handler, phase, unswallowed);
            if (handler->owner) handler->owner->release();
        }
    }
    for (Touch* touch : touchList) touch->release();
    // A nested dispatch only brings the count from 2 to 1 and leaves the queued changes to the
    // outer one.
    if (--_dispatching == 0) {
        std::vector<std::shared_ptr<Handler>> moved;
        moved.swap(_moved);
        for (auto& handler : moved)
            if (!handler->dead) reposition(handler);
        purge();
        std::vector<std::shared_ptr<Handler>> pending;
        pending.swap(_pending);
        for (auto& handler : pending)
            if (!handler->dead) insert(std::move(handler));
    }
}

void TouchDispatcher::purge() {
    // remove_if keeps the order of the remaining handlers, so the list stays sorted.
    _handlers.erase(std::remove_if(_handlers.begin(), _handlers.end(), [](const auto& h) { return h->dead; }),
                    _handlers.end());
    _pending.erase(std::remove_if(_pending.begin(), _pending.end(), [](const auto& h) { return h->dead; }),
                   _pending.end());
}

}  // namespace eng
