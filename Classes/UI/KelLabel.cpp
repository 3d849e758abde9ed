/*
 * Formats and fits text before handing it to the engine's label. Widths are found by setting a
 * text and measuring it, so setTextWithMaxLength may set the label several times before the final
 * text stands. The ellipsis width is cached between calls, and the last long number is remembered
 * so that an unchanged value costs no new layout. Colour presets all pass through setColor, which
 * keeps the colour for getLabelColor and for clones.
 */
#include "UI/KelLabel.h"

#include <cmath>

#include "Utils/Utils.h"
#include "engine/core/Label.h"

namespace {

const char* const kDefaultFont = "Helvetica-Bold";
// Layouts drawn on Chinese systems name this font; the game has none of that name.
const char* const kReplacedFont = "\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91";

// Back to the start of the UTF-8 character that byte count cuts into, so a cut never splits one.
size_t characterBoundary(const std::string& text, size_t count) {
    // Also keeps the loop below from looking past the end. For "a" followed by a two-byte
    // character, a count of 2 points at the second byte of the pair and steps back to 1, leaving
    // just "a".
    if (count >= text.size()) return text.size();
    while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) --count;
    return count;
}
}  // namespace

eng::Ref* KelLabel::createInstance() { return create(); }

eng::ui::Widget* KelLabel::createCloneInstance() { return create(); }

bool KelLabel::init() {
    if (!eng::ui::Text::init()) return false;
    setFontName(kDefaultFont);
    setFontSize(20);
    setColor(eng::Color3B::WHITE);
    return true;
}

void KelLabel::setFontName(const std::string& font) {
    eng::ui::Text::setFontName(font.empty() || font == kReplacedFont ? std::string(kDefaultFont) : font);
    // The ellipsis has another width in another font; a negative value means it must be measured
    // again.
    _endingWidth = -1.0f;
}

void KelLabel::setMaxLengthEndingStr(const std::string& text) {
    _endingStr = text;
    _endingWidth = -1.0f;
}

void KelLabel::setTextWithMaxLength(const std::string& text, float maxWidth) {
    if (maxWidth == 0) maxWidth = getContentSize().width;
    if (maxWidth == 0) return;
    setText(text);
    const float textWidth = getTextSize().width;
    if (textWidth <= maxWidth) return;
    // The label itself does the measuring, so the full text is put back afterwards: the return
    // below has to leave it showing.
    if (_endingWidth < 0) {
        setText(_endingStr);
        _endingWidth = getTextSize().width;
        setText(text);
    }
    // A text narrower than the ellipsis is left whole, since cutting it would gain nothing.
    if (textWidth < _endingWidth) return;
    // An estimate by average byte width, with no measuring of the result: 20 bytes 200 wide, an
    // ellipsis of 20 and a limit of 110 give 20 * 110 / 220 = 10 bytes kept, before stepping back
    // to a character boundary.
    size_t keep = static_cast<size_t>(std::floor(text.size() * maxWidth / (textWidth + _endingWidth)));
    setText(text.substr(0, characterBoundary(text, keep)) + _endingStr);
}

void KelLabel::setTextWithLabelFormat(int value) {
    setText(Utils::formatString(Utils::getString(getName()).c_str(), value));
}

void KelLabel::setTextWithLabelFormatAndMaxLength(int value, float maxWidth) {
    setTextWithMaxLength(Utils::formatString(Utils::getString(getName()).c_str(), value), maxWidth);
}

void KelLabel::setTextWithNum(int value) { setText(Utils::formatString("%d", value)); }

void KelLabel::setTextWithLevel(int level) { setText(Utils::formatString("Lv%d", level)); }

void KelLabel::setTextWithLongNum(long long value, int type) {
    // The number travels as a double, which is exact for whole numbers up to 2^53.
    setTextWithLongNumAndFormat(static_cast<double>(value), type, nullptr);
}

void KelLabel::setTextWithLongNumAndFormat(double value, int type, const char* format) {
    // The flag lets a first 0 through, because _lastNum starts at 0 as well.
    if (_hasLastNum && _lastNum == value) return;
    _hasLastNum = true;
    _lastNum = value;
    std::string text = type == 1   ? Utils::formatSectionMarkStr(value)
                       : type == 2 ? Utils::formatResourceStr(value)
                                   : Utils::formatString("%lld", static_cast<long long>(value));
    // The number is already text here, so the format must take it with %s, not %d.
    if (format) text = Utils::formatString(format, text.c_str());
    setText(text);
}

void KelLabel::setColor(const eng::Color3B& color) {
    _labelColor = color;
    eng::ui::Text::setColor(color);
}

void KelLabel::setColorWithType(int type) {
    switch (type) {
        case KEL_LABEL_COLOR_RED: setRedColor(); break;
        case KEL_LABEL_COLOR_DARK_GRAY: setColor(eng::Color3B(30, 30, 30)); break;
        case KEL_LABEL_COLOR_WHITE: setColor(eng::Color3B(255, 255, 255)); break;
        default: setDefaultColor(); break;
    }
}

void KelLabel::setDefaultColor() { setColor(eng::Color3B(72, 40, 14)); }

void KelLabel::setRedColor() { setColor(eng::Color3B(208, 0, 0)); }

void KelLabel::enableShadow() { getLabelRenderer()->enableShadow(eng::Color4B(0, 0, 0, 255), eng::Size(2, -2)); }

void KelLabel::disableShadow() { getLabelRenderer()->disableEffect(); }

void KelLabel::enableStroke(const eng::Color3B& color, int width) {
    getLabelRenderer()->enableOutline(eng::Color4B(color, 255), width);
}

void KelLabel::disableStroke() { getLabelRenderer()->disableEffect(); }

// Bold is a different font here, not an effect on the current one, so the font set before is lost;
// removeBoldEffect goes to Helvetica, not back to it.
void KelLabel::setBoldEffect() { setFontName("plovin_bold"); }

void KelLabel::removeBoldEffect() { setFontName("Helvetica"); }

void KelLabel::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::Text::copySpecialProperties(model);
    auto* label = dynamic_cast<KelLabel*>(model);
    if (!label) return;
    // The measured ellipsis width and the last number stay behind, so a clone measures for itself
    // and shows its first number whatever the model showed.
    _endingStr = label->_endingStr;
    _labelColor = label->_labelColor;
}
