#pragma once
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

enum class LayoutBackGroundColorType { None = 0, Solid = 1 };

// A panel: a rectangle that holds child widgets, with an optional background picture (plain or
// nine-patch), an optional solid colour under it, and optional clipping of its children.
class Layout : public Widget {
public:
    ENG_CREATE_FUNC(Layout)
    bool init() override;

    void setBackGroundImage(const std::string& name, const std::string& folder = std::string());
    const std::string& getBackGroundImageFileName() const { return _backGroundImage->getImageName(); }
    ImageRenderer* getBackGroundImage() const { return _backGroundImage; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundImage->isScale9Enabled(); }
    void setBackGroundImageCapInsets(const Rect& insets) { _backGroundImage->setCapInsets(insets); }

    void setBackGroundColorType(LayoutBackGroundColorType type);
    LayoutBackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backGroundColorOpacity; }

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const override { return _clippingEnabled; }

    void visit(Painter& painter, const AffineTransform& parentTransform) override;
    void draw(Painter& painter, const AffineTransform& transform) override;

protected:
    Layout() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    // Keeps the background picture centred and, when it is a nine-patch, the size of the panel.
    void layoutBackGroundImage();
    // The rectangle children are clipped to, in world points.
    Rect getClippingRect(const AffineTransform& transform) const;

    ImageRenderer* _backGroundImage = nullptr;  // a protected child
    LayoutBackGroundColorType _colorType = LayoutBackGroundColorType::None;
    Color3B _backGroundColor = Color3B::WHITE;
    uint8_t _backGroundColorOpacity = 255;
    bool _clippingEnabled = false;
};

}  // namespace eng::ui
