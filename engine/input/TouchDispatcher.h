#pragma once
#include <memory>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Touch;
class TouchDelegate;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hands touches to delegates. Targeted delegates are asked first, in ascending priority (lower value
// first; equal priorities in the order they were added); a delegate that claims a touch and swallows
// keeps it from every delegate after it. Standard delegates, also by priority, then get the touches
// nobody swallowed. Delegates are not retained; one that is an eng::Ref is retained while it is
// being called. Adding or removing delegates during a dispatch is safe: a removed delegate gets no
// further calls, an added one takes part from the next touch event.
class TouchDispatcher : public Ref {
public:
    static TouchDispatcher* create();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Moves a registered delegate to a new priority (behind others of that priority); it keeps the
    // touches it has claimed.
    void setPriority(int priority, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;

    void setDispatchEvents(bool dispatch) { _dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return _dispatchEvents; }

    void touches(TouchPhase phase, const std::vector<Touch*>& touches);
    void touchesBegan(const std::vector<Touch*>& t) { touches(TouchPhase::Began, t); }
    void touchesMoved(const std::vector<Touch*>& t) { touches(TouchPhase::Moved, t); }
    void touchesEnded(const std::vector<Touch*>& t) { touches(TouchPhase::Ended, t); }
    void touchesCancelled(const std::vector<Touch*>& t) { touches(TouchPhase::Cancelled, t); }

    ~TouchDispatcher() override;

private:
    TouchDispatcher() = default;

    struct Handler {
        TouchDelegate* delegate;
        Ref* owner;  // the delegate as a Ref, or null
        int priority;
        bool targeted;
        bool swallows;
        std::vector<Touch*> claimed;  // touches this delegate claimed (targeted only)
        bool dead = false;
    };

    void insert(std::shared_ptr<Handler> handler);
    void reposition(const std::shared_ptr<Handler>& handler);
    bool dispatchTargeted(Handler& handler, TouchPhase phase, Touch* touch);
    void dispatchStandard(Handler& handler, TouchPhase phase, const std::vector<Touch*>& touches);
    void purge();

    bool _dispatchEvents = true;
    int _dispatching = 0;
    std::vector<std::shared_ptr<Handler>> _handlers;  // targeted and standard, sorted by priority
    std::vector<std::shared_ptr<Handler>> _pending;   // added during a dispatch
    std::vector<std::shared_ptr<Handler>> _moved;     // given a new priority during a dispatch
};

}  // namespace eng
