#pragma once
#include "Scenes/GameBaseLayer.h"

namespace eng {
class LayerColor;
}

// The battlefield: background, the units, projectiles and effects the battle adds, the black
// overlay of a darkening skill, and the screen shake.
class BattleLayer : public GameBaseLayer {
public:
    static BattleLayer* create();
    bool init() override;
    ~BattleLayer() override;

    void setBlackEffectVisible(bool visible);
    bool isBlackEffectVisible() const;
    eng::LayerColor* getBlackLayer() const { return _blackLayer; }
    // Runs the darkening's fade in real time.
    void update(float dt) override;
    // Ignored while a shake runs.
    void runShakeAction(float duration, float strength);
    bool isShaking() const { return _isShaking; }
    // Claims every touch and does nothing with it: the battlefield is not interactive.
    bool onTouchBegan(eng::Touch* touch) override { return true; }

private:
    BattleLayer() = default;
    bool _isShaking = false;
    eng::LayerColor* _blackLayer = nullptr;
    float _blackEffectAge = 0.0f;  // real seconds since the last cast darkened the field
};
