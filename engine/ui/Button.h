#pragma once
#include <string>

#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

// A button: normal, pressed and disabled pictures (plain or nine-patch) and a title. Without a
// size of its own it takes the normal picture's.
class Button : public Widget {
public:
    ENG_CREATE_FUNC(Button)
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      const std::string& folder = std::string());
    void loadTextureNormal(const std::string& name, const std::string& folder = std::string());
    void loadTexturePressed(const std::string& name, const std::string& folder = std::string());
    void loadTextureDisabled(const std::string& name, const std::string& folder = std::string());
    const std::string& getNormalFileName() const { return _normal->getImageName(); }
    const std::string& getPressedFileName() const { return _pressed->getImageName(); }
    const std::string& getDisabledFileName() const { return _disabled->getImageName(); }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& font);
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }

    // Made on first need: most buttons of a layout get their title from code, or none.
    Label* getTitleRenderer();

    // The pictures of the three states; the drawing parts, for shader changes.
    ImageRenderer* getNormalRenderer() const { return _normal; }
    ImageRenderer* getPressedRenderer() const { return _pressed; }
    ImageRenderer* getDisabledRenderer() const { return _disabled; }

protected:
    Button() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    void loadInto(ImageRenderer* renderer, const std::string& name, const std::string& folder);
    void layoutRenderers();
    void refreshTitle();

    ImageRenderer* _normal = nullptr;
    ImageRenderer* _pressed = nullptr;
    ImageRenderer* _disabled = nullptr;
    Label* _title = nullptr;  // a protected child, made on first need
    std::string _titleText;
    std::string _titleFont;
    float _titleFontSize = 20.0f;
    Color3B _titleColor = Color3B::WHITE;
    bool _scale9 = false;
};

}  // namespace eng::ui
