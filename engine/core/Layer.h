#pragma once
#include "engine/core/Node.h"
#include "engine/input/TouchDelegate.h"

namespace eng {

class TouchDispatcher;

enum class TouchMode { AllAtOnce, OneByOne };

// A full-screen node that can take touches. With touch enabled it registers with the director's
// touch dispatcher while it is on stage: one by one as a targeted delegate (the priority decides who
// is asked first, and a claimed touch is swallowed when swallowing is on), or all at once as a
// standard delegate. Changing mode or swallowing on stage registers again; a new priority only moves the layer. Defaults: all at
// once, priority 0, swallowing on. Like a scene it ignores its anchor for position and cascades
// neither colour nor opacity.
class Layer : public Node, public TouchDelegate {
public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return _touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return _touchPriority; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return _swallowsTouches; }

    // Registers this layer with the dispatcher as its mode asks; a subclass may register otherwise.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    ~Layer() override;

protected:
    Layer();

private:
    void reregister();

    TouchDispatcher* _touchDispatcher;  // retained, so a layer may outlive the director

    bool _touchEnabled = false;
    TouchMode _touchMode = TouchMode::AllAtOnce;
    int _touchPriority = 0;
    bool _swallowsTouches = true;
};

}  // namespace eng
