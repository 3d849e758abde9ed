#pragma once
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class LoadingBarDirection { Left = 0, Right = 1 };

// A bar filled to a percentage from the left (or the right): a plain picture is cut, a nine-patch
// is drawn at the filled width.
class LoadingBar : public Widget {
public:
    ENG_CREATE_FUNC(LoadingBar)
    bool init() override;

    void loadTexture(const std::string& name, const std::string& folder = std::string());
    const std::string& getTextureFile() const { return _bar->getImageName(); }
    void setDirection(LoadingBarDirection direction);
    LoadingBarDirection getDirection() const { return _direction; }
    // 0 to 100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setScale9Enabled(bool enabled);
    void setCapInsets(const Rect& insets) { _bar->setCapInsets(insets); }
    ImageRenderer* getVirtualRenderer() const { return _bar; }

protected:
    LoadingBar() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void layoutBar();

    ImageRenderer* _bar = nullptr;
    LoadingBarDirection _direction = LoadingBarDirection::Left;
    float _percent = 100.0f;
};

}  // namespace eng::ui
