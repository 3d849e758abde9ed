#pragma once
#include <string>

#include "engine/ui/ImageView.h"

class AnimationConfig;

namespace eng {
class Action;
class Sprite;
}  // namespace eng

// The game's image: percentage bars (a nine-patch drawn at a share of its full width), a grey
// disabled look.
class KelImageView : public eng::ui::ImageView {
public:
    ENG_CREATE_FUNC(KelImageView)
    static eng::Ref* createInstance();
    bool init() override;

    // A frame of a loaded sprite sheet.
    void loadTextureWithPlist(const std::string& frameName);
    const std::string& getTextureFileName() const { return getTextureFile(); }
    void setDisableState();

    // ---- frame animations (from the animation table) ----
    static KelImageView* createWithAnimationConfig(const std::string& name);
    // Keeps the configuration and shows its first frame.
    void setAnimationConfigWithConfigName(const std::string& name);
    // The configuration's action, after delay seconds when delay > 0, replacing what runs.
    void playAnimation(float delay);
    void playAnimationWithConfigName(const std::string& name, float delay);
    void playAnimationWithConfigIndex(int index, float delay);
    void runRenderAction(eng::Action* action);
    void stopAllRenderActions();
    AnimationConfig* getAnimationConfig() const { return _animationConfig; }

    // ---- percentage bars ----
    // p above the smallest share a nine-patch can draw: that share of the full width (at most all
    // of it); below: the smallest share squeezed in x; 0 or less: hidden.
    void setSizeWidthPercent(float percent);
    float getSizeWidthPercent() const { return _percent; }
    void setMinPercent(float percent) { _minPercent = percent; }
    void setMaxPercent(float percent) { _maxPercent = percent; }
    // Per second.
    void setPercentChangeSpeed(float speed) { _percentChangeSpeed = speed; }
    // 0 changes scale x, 1 the width percentage.
    void setPercentChangeType(int type) { _percentChangeType = type; }
    // Every frame: value += dt * speed, held within [min, max].
    void startPercentChangeAction();
    void startPercentChangeFromTo(float from, float to, float seconds);
    void stopPercentChangeAction();
    bool isPercentChanging() const { return _percentChanging; }

    void onEnter() override;
    void update(float dt) override;
    ~KelImageView() override;

protected:
    eng::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(eng::ui::Widget* model) override;
    void onSizeChanged() override;
    void setAnimationConfig(AnimationConfig* config);
    // The sprite frames play on; made with the first configuration.
    eng::Sprite* animationSprite();

    AnimationConfig* _animationConfig = nullptr;  // retained
    eng::Sprite* _animationSprite = nullptr;      // a protected child

    bool _fullSizeKnown = false;
    eng::Size _fullSize;
    bool _percentSet = false;
    float _percent = 1.0f;
    float _minPercent = 0.0f;
    float _maxPercent = 1.0f;
    float _percentChangeSpeed = 0.0f;
    int _percentChangeType = 0;
    bool _percentChanging = false;
};
