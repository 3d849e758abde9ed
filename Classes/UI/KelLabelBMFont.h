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

    // A count, written in full or, after setNumCompact (true), abbreviated where room is short.
    void setTextWithNum(long long value);
    void setNumCompact(bool compact) { _numCompact = compact; }
    // The text as an integer.
    int getIntValue() const;
    // The count last written by setTextWithNum or the rolling, whatever its text.
    long long getShownNum() const { return _shownNum; }
    void setTextWidth(float width) { setLineWidth(width); }
    // 0 left, 1 centre, 2 right.
    void setAlignment(int alignment) { setTextAlignment(alignment); }
    int getAlignment() const { return getTextAlignment(); }
    // x 0.5 centres the text, less aligns it left, more right.
    void setAnchorPoint(const eng::Vec2& anchor) override;

    // Every frame until duration has passed: from + (to - from) * elapsed / duration, truncated,
    // in place of the first "%d" of format (else alone); then to, and the rolling stops.
    void startNumRolling(long long from, long long to, float duration, const char* format = nullptr);
    void stopNumRolling();
    long long getNumTo() const { return _numTo; }
    bool isNumRolling() const { return _rolling; }

protected:
    eng::ui::Widget* createCloneInstance() override;
    void showNum(long long value);
    void rollStep(float dt);

    bool _rolling = false;
    bool _numCompact = false;
    long long _shownNum = 0;
    long long _numFrom = 0;
    long long _numTo = 0;
    float _rollDuration = 0.0f;
    float _rollElapsed = 0.0f;
    std::string _rollFormat;
};
