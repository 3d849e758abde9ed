#pragma once
#include <string>

#include "engine/ui/ImageView.h"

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

protected:
    eng::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(eng::ui::Widget* model) override;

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
