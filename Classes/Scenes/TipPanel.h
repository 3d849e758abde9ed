#pragma once
#include <string>

#include "UI/KelLayout.h"

class TipContentExtra;

// The floating tip: a background "img_bg" sized to its content, the text "label_1" and, for extras
// of type 0, a picture "img_1" and a second text "label_2" on one line.
class TipPanel : public KelLayout {
public:
    ENG_CREATE_FUNC(TipPanel)
    bool init() override;

    void setContent(const std::string& text, TipContentExtra* extra);
    // The texts and the picture at opacity, the background at no more than backgroundCap of it.
    void setOpacity(unsigned char opacity, unsigned char backgroundCap);
    using KelLayout::setOpacity;

protected:
    TipPanel() = default;
};
