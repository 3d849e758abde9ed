#pragma once
#include <string>

#include "engine/ui/Text.h"

namespace eng {
class Label;
}

// Colour presets of labels (setColorWithType).
enum KelLabelColorType {
    KEL_LABEL_COLOR_DEFAULT = 0,  // (72, 40, 14)
    KEL_LABEL_COLOR_RED = 1,      // (208, 0, 0)
    KEL_LABEL_COLOR_DARK_GRAY = 2,
    KEL_LABEL_COLOR_WHITE = 3,
};

// The game's TrueType label: the game's default font and size, texts cut with an ellipsis to a
// width, number and level formats, colour presets, stroke and shadow.
class KelLabel : public eng::ui::Text {
public:
    ENG_CREATE_FUNC(KelLabel)
    static eng::Ref* createInstance();
    bool init() override;

    void setFontName(const std::string& font) override;

    // Sets the text, cut to its first bytes plus the ellipsis when it is wider than maxWidth (0: the
    // label's width; nothing is set when that is 0 too).
    void setTextWithMaxLength(const std::string& text, float maxWidth);
    void setMaxLengthEndingStr(const std::string& text);
    // The language text of the label's own name as a printf format of value.
    void setTextWithLabelFormat(int value);
    void setTextWithLabelFormatAndMaxLength(int value, float maxWidth);
    void setTextWithNum(int value);
    void setTextWithLevel(int level);
    // Type 1 "1,234,567", 2 "2.5m", else "%lld"; set only when the value differs from the last shown.
    void setTextWithLongNum(long long value, int type);
    void setTextWithLongNumAndFormat(double value, int type, const char* format);

    void setColor(const eng::Color3B& color) override;
    const eng::Color3B& getLabelColor() const { return _labelColor; }
    void setColorWithType(int type);
    void setDefaultColor();
    void setRedColor();
    void enableShadow();
    void disableShadow();
    void enableStroke(const eng::Color3B& color, int width);
    void disableStroke();
    void setBoldEffect();
    void removeBoldEffect();
    eng::Label* getLabelRender() const { return getLabelRenderer(); }

protected:
    eng::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(eng::ui::Widget* model) override;

    std::string _endingStr = "...";
    float _endingWidth = -1.0f;  // measured on first need
    bool _hasLastNum = false;
    double _lastNum = 0;
    eng::Color3B _labelColor = eng::Color3B::WHITE;
};
