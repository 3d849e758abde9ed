#pragma once
#include "engine/core/Action.h"

namespace eng {

// Reshapes the progress of an inner action. The eased value may leave [0, 1] (an elastic overshoot
// scales past its end), so the inner action gets it through update() unclamped.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ~ActionEase() override;

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;
    ActionInterval* _inner = nullptr;
};

// Overshoots and settles: 2^(-10 t) * sin((t - period / 4) * 2 pi / period) + 1, exactly 0 at
// the start and 1 at the end.
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float getPeriod() const { return _period; }

protected:
    float ease(float t) const override;

private:
    float _period = 0.3f;
};

}  // namespace eng
