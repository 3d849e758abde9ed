/*
 * Shows text through a child label that is kept centred in the widget. Setters store their value
 * in a field and call refreshLabel(), which brings the label in line with the fields, takes the
 * widget's content size from it and centres it again. The fields are therefore the source of
 * truth, and the label can be brought up to date from them at any time.
 */
#include "engine/ui/Text.h"

#include "engine/core/Label.h"

namespace eng::ui {

namespace {
// The test is case-sensitive and wants at least one character before the extension. The length
// check also keeps size() - 4 from wrapping round on short names.
bool isFontFile(const std::string& font) {
    return font.size() > 4 && (font.compare(font.size() - 4, 4, ".ttf") == 0 || font.compare(font.size() - 4, 4, ".otf") == 0);
}
}  // namespace

bool Text::init() {
    if (!Widget::init()) return false;
    _label = Label::create();
    _label->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_label, -1);
    refreshLabel();
    return true;
}

void Text::setText(const std::string& text) {
    _text = text;
    refreshLabel();
}

void Text::setFontName(const std::string& font) {
    _fontName = font;
    refreshLabel();
}

void Text::setFontSize(float size) {
    _fontSize = size;
    refreshLabel();
}

void Text::setTextAreaSize(const Size& size) {
    _areaSize = size;
    refreshLabel();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _hAlignment = alignment;
    refreshLabel();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;
    refreshLabel();
}

Size Text::getTextSize() const { return _label->getContentSize(); }

// Each label setter lays the text out again, so only what changed is handed on.
void Text::refreshLabel() {
    // An empty name selects Helvetica here only; getFontName() still returns the empty string.
    const std::string font = _fontName.empty() ? std::string("Helvetica") : _fontName;
    if (font != _label->getSystemFontName()) {
        if (isFontFile(font)) {
            _label->setTTFFontFile(font);
        } else {
            _label->setSystemFontName(font);
        }
    }
    if (_fontSize != _label->getSystemFontSize()) _label->setSystemFontSize(_fontSize);
    if (_areaSize != _label->getDimensions()) _label->setDimensions(_areaSize.width, _areaSize.height);
    // The cast goes by number, so both enums must keep the same order of values.
    const auto alignment = static_cast<TextAlignment>(static_cast<int>(_hAlignment));
    if (alignment != _label->getAlignment()) _label->setAlignment(alignment);
    if (_vAlignment != _appliedVAlignment) {
        _appliedVAlignment = _vAlignment;
        _label->setVerticalAlignment(static_cast<VerticalTextAlignment>(static_cast<int>(_vAlignment)));
    }
    _label->setString(_text);
    // Measured only after font, dimensions and string are set, since each can change the label's
    // size.
    setContentSizeFromContent(_label->getContentSize());
    // Called outright, so the centring does not depend on the size having changed.
    onSizeChanged();
}

void Text::onSizeChanged() {
    const Size& size = getContentSize();
    _label->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* Text::createCloneInstance() { return Text::create(); }

// Fields are copied directly and laid out once at the end, not once per setter. _appliedVAlignment
// stays out because it describes this widget's own label, not the model's.
void Text::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<Text*>(model);
    if (!text) return;
    _text = text->_text;
    _fontName = text->_fontName;
    _fontSize = text->_fontSize;
    _areaSize = text->_areaSize;
    _hAlignment = text->_hAlignment;
    _vAlignment = text->_vAlignment;
    refreshLabel();
}

}  // namespace eng::ui
