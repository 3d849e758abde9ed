#include "engine/ui/TextBMFont.h"

#include "engine/core/Label.h"
#include "engine/platform/FileUtils.h"

namespace eng::ui {

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    _label = Label::create();
    _label->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Bitmap letters stand on pictures of every tone: a thin dark edge keeps them apart from
    // a mid-tone panel or the grass, where their own colour alone would not.
    _label->enableOutline(Color4B(24, 14, 6, 255), 2);
    addProtectedChild(_label, -1);
    return true;
}

void TextBMFont::setFntFile(const std::string& file, const std::string& folder) {
    _fntFile = file;
    FileUtils* files = FileUtils::getInstance();
    // No file means no look-up: the folder alone is never a font.
    _fntPath = !file.empty() && !folder.empty() && files->isFileExist(folder + file) ? folder + file : file;
    refreshLabel();
}

void TextBMFont::setText(const std::string& text) {
    _text = text;
    refreshLabel();
}

void TextBMFont::setLineWidth(float width) {
    _lineWidth = width;
    refreshLabel();
}

void TextBMFont::setTextAlignment(int alignment) {
    // Values outside 0..2 fall back to centre, which keeps the cast in refreshLabel() within
    // range.
    _alignment = alignment < 0 || alignment > 2 ? 1 : alignment;
    refreshLabel();
}

void TextBMFont::refreshLabel() {
    if (_fntPath.empty()) return;
    if (_label->getBMFontFilePath() != _fntPath) _label->setBMFontFilePath(_fntPath);
    _label->setAlignment(static_cast<TextAlignment>(_alignment));
    _label->setMaxLineWidth(_lineWidth);
    _label->setString(_text);
    setContentSizeFromContent(_label->getContentSize());
    onSizeChanged();
}

void TextBMFont::onSizeChanged() {
    const Size& size = getContentSize();
    _label->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* model) {
    auto* label = dynamic_cast<TextBMFont*>(model);
    if (!label) return;
    _fntFile = label->_fntFile;
    // The resolved path is copied too, so the clone does not search for the file again.
    _fntPath = label->_fntPath;
    _text = label->_text;
    _lineWidth = label->_lineWidth;
    _alignment = label->_alignment;
    refreshLabel();
}

}  // namespace eng::ui
