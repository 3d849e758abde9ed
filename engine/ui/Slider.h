/*
 * Declares a slider whose value is a whole percentage, kept apart from the renderers that show it.
 * Touches and setPercent() change the same value, but only touches reach the listener.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// A bar with a progress part and a ball dragged along it; the percentage (0..100) follows the
// touch and a listener hears every change.
class Slider : public Widget {
public:
    using PercentListener = std::function<void(Slider* sender, int percent)>;

    ENG_CREATE_FUNC(Slider)
    bool init() override;

    void loadBarTexture(const std::string& name, const std::string& folder = std::string());
    void loadProgressBarTexture(const std::string& name, const std::string& folder = std::string());
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              const std::string& folder = std::string());
    // Holds the value within 0..100 and lays the parts out again without calling the listener, so
    // a listener may call it without being re-entered.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // There is room for one listener: a second call replaces the first, and an empty function
    // turns reporting off.
    void addPercentChangedListener(PercentListener listener) { _percentListener = std::move(listener); }

    bool onTouchBegan(const Vec2& worldPoint) override;
    void onTouchMoved(const Vec2& worldPoint) override;

protected:
    Slider() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    void layoutParts();
    void percentFromPoint(const Vec2& worldPoint);

    // The renderers are null until init() creates them.
    ImageRenderer* _bar = nullptr;
    ImageRenderer* _progress = nullptr;
    ImageRenderer* _ballNormal = nullptr;
    ImageRenderer* _ballPressed = nullptr;
    ImageRenderer* _ballDisabled = nullptr;
    int _percent = 0;
    PercentListener _percentListener;
};

}  // namespace eng::ui
