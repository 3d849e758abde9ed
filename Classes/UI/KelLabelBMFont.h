#pragma once
#include <string>

#include "engine/ui/TextBMFont.h"

// The game's bitmap-font label: font switching that keeps text and alignment, alignment that
// follows the anchor, whole numbers, and numbers that roll from one value to another.
class KelLabelBMFont : public eng::ui::TextBMFont {
public:
    ENG_CREATE_FUNC(KelLabelBMFont)
    static eng::Ref* createInstance();
    bool init() override;

    void setTextWithNum(int value);
    // The text as an integer.
    int getIntValue() const;
    void setTextWidth(float width) { setLineWidth(width); }
    // 0 left, 1 centre, 2 right.
    void setAlignment(int alignment) { setTextAlignment(alignment); }
    int getAlignment() const { return getTextAlignment(); }
    // x 0.5 centres the text, less aligns it left, more right.
    void setAnchorPoint(const eng::Vec2& anchor) override;

    // Every frame until duration has passed: from + (to - from) * elapsed / duration, truncated,
    // through format (else "%d"); then to, and the rolling stops.
    void startNumRolling(int from, int to, float duration, const char* format = nullptr);
    void stopNumRolling();
    int getNumTo() const { return _numTo; }
    bool isNumRolling() const { return _rolling; }

protected:
    eng::ui::Widget* createCloneInstance() override;
    void showNum(int value);
    void rollStep(float dt);

    bool _rolling = false;
    int _numFrom = 0;
    int _numTo = 0;
    float _rollDuration = 0.0f;
    float _rollElapsed = 0.0f;
    std::string _rollFormat;
};
