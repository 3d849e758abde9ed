#pragma once
#include "Scenes/GameBaseLayer.h"

// Swallows every touch outside one rectangle, so that the tutorial guide lets only that region be
// touched. Blocking is on after init().
class TouchBlockLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(TouchBlockLayer)
    bool init() override;

    void setTouchArea(const eng::Rect& area) { _touchArea = area; }
    const eng::Rect& getTouchArea() const { return _touchArea; }
    void openTouchBlock() { _blocking = true; }
    void closeTouchBlock() { _blocking = false; }
    bool isTouchBlocking() const { return _blocking; }

    void onEnter() override;
    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override {}
    void onTouchEnded(eng::Touch* touch) override {}
    void onTouchCancelled(eng::Touch* touch) override {}

protected:
    TouchBlockLayer() = default;

    eng::Rect _touchArea;
    bool _blocking = true;
};
