#pragma once
#include "engine/base/Geometry.h"
#include "engine/core/Action.h"

// Shakes its target around its start position, growing from nothing to full strength over the
// duration; the target ends exactly where it started.
class ShakeAction : public eng::ActionInterval {
public:
    static ShakeAction* create(float duration, float strength) { return createWithStrength(duration, strength, strength); }
    static ShakeAction* createWithStrength(float duration, float strengthX, float strengthY);

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    ShakeAction() = default;
    float _strengthX = 0.0f;
    float _strengthY = 0.0f;
    eng::Vec2 _startPosition;
};
