#pragma once
#include <vector>

namespace eng {

class Touch;

// What receives touches from the dispatcher. A targeted delegate gets touches one by one and claims
// a touch by returning true from onTouchBegan; only then does it get that touch's moves and end. A
// standard delegate gets every touch that no swallowing targeted delegate claimed, all at once.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) {}
};

}  // namespace eng
