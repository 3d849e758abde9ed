#pragma once
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

namespace eng {

// The basic actions. Each reads the target's state when it starts, so one made in advance moves
// from wherever the node is at that moment. create() returns an autoreleased action.

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _start, _end;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _start, _delta;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1.0f, _startY = 1.0f, _endX = 1.0f, _endY = 1.0f;
};

// Multiplies the scale at the start by the factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1.0f, _factorY = 1.0f;
};

// Turns the short way round to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _start = 0.0f, _end = 0.0f, _diff = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _start = 0.0f, _delta = 0.0f;
};

// Opacity from the value at the start to the given one, truncated to whole steps.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _from = 255, _to = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _from, _to;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
};

// Calls the function once, at its point in a sequence (at once when run on its own).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);
    void update(float t) override;

private:
    std::function<void()> _func;
};

}  // namespace eng
