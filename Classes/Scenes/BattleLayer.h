#pragma once
#include "Scenes/GameBaseLayer.h"

namespace eng {
class LayerColor;
class Sprite;
}

// The battlefield: background, the units, projectiles and effects the battle adds, the black
// overlay of a darkening skill, and the screen shake. The battle happens on a fixed 1280 x 720
// field in the layer's own points; the layer puts that field in the middle of the screen and its
// backdrop and overlay cover whatever the screen shows around it.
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
    // The field centred on the visible area, the backdrop and overlay covering it (a shake under
    // way stops first).
    void placeOnScreen() override;
    static eng::Size getFieldSize();
    // Claims every touch and does nothing with it: the battlefield is not interactive.
    bool onTouchBegan(eng::Touch* touch) override { return true; }

private:
    BattleLayer() = default;
    bool _isShaking = false;
    eng::LayerColor* _blackLayer = nullptr;  // retained
    eng::Sprite* _background = nullptr;      // held by the tree
    float _blackEffectAge = 0.0f;  // real seconds since the last cast darkened the field
};
