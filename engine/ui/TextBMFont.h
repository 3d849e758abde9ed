#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

// A bitmap-font text label (a .fnt font and its page pictures). Its size follows the text.
class TextBMFont : public Widget {
public:
    ENG_CREATE_FUNC(TextBMFont)
    bool init() override;

    virtual void setFntFile(const std::string& file, const std::string& folder = std::string());
    const std::string& getFntFile() const { return _fntFile; }
    virtual void setText(const std::string& text);
    const std::string& getStringValue() const { return _text; }
    // Wraps lines at this width (points, before scale); 0 keeps each line whole.
    void setLineWidth(float width);
    float getLineWidth() const { return _lineWidth; }
    // 0 left, 1 centre, 2 right.
    void setTextAlignment(int alignment);
    int getTextAlignment() const { return _alignment; }
    Label* getLabelRenderer() const { return _label; }

protected:
    TextBMFont() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void refreshLabel();

    Label* _label = nullptr;
    std::string _fntFile;
    std::string _fntPath;
    std::string _text;
    float _lineWidth = 0.0f;
    int _alignment = 1;
};

}  // namespace eng::ui
