#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

enum class TextHAlignment { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment { Top = 0, Center = 1, Bottom = 2 };

// A TrueType text label. With an area size it wraps at the area's width and aligns inside the
// area; without one its size follows the text.
class Text : public Widget {
public:
    ENG_CREATE_FUNC(Text)
    bool init() override;

    virtual void setText(const std::string& text);
    const std::string& getStringValue() const { return _text; }
    virtual void setFontName(const std::string& font);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _areaSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }
    // The drawn text's size in points (before the widget's scale).
    Size getTextSize() const;
    Label* getLabelRenderer() const { return _label; }

protected:
    Text() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;
    void refreshLabel();

    Label* _label = nullptr;
    std::string _text;
    std::string _fontName;
    float _fontSize = 20.0f;
    Size _areaSize;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    TextVAlignment _appliedVAlignment = TextVAlignment::Top;  // what the label has
};

}  // namespace eng::ui
