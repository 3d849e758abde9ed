#include "engine/ui/Button.h"

#include "engine/core/Label.h"

namespace eng::ui {

namespace {
constexpr int kRendererZ = -2;
constexpr int kTitleZ = -1;
}

bool Button::init() {
    if (!Widget::init()) return false;
    _touchEnabled = true;
    _normal = ImageRenderer::create();
    _pressed = ImageRenderer::create();
    _disabled = ImageRenderer::create();
    for (ImageRenderer* renderer : {_normal, _pressed, _disabled}) addProtectedChild(renderer, kRendererZ);
    onPressStateChanged();
    return true;
}

void Button::loadInto(ImageRenderer* renderer, const std::string& name, const std::string& folder) {
    renderer->setImage(name, folder);
    renderer->setScale9Enabled(_scale9);
    // Only the normal picture offers its size to the button, and it does so before the layout
    // below, which reads the content size.
    if (renderer == _normal) setContentSizeFromContent(_normal->getImageSize());
    layoutRenderers();
    onPressStateChanged();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          const std::string& folder) {
    loadTextureNormal(normal, folder);
    loadTexturePressed(pressed, folder);
    loadTextureDisabled(disabled, folder);
}

void Button::loadTextureNormal(const std::string& name, const std::string& folder) { loadInto(_normal, name, folder); }
void Button::loadTexturePressed(const std::string& name, const std::string& folder) { loadInto(_pressed, name, folder); }
void Button::loadTextureDisabled(const std::string& name, const std::string& folder) { loadInto(_disabled, name, folder); }

// The flag is kept as well as handed on, so that loadInto can give it to pictures loaded later.
void Button::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    for (ImageRenderer* renderer : {_normal, _pressed, _disabled}) renderer->setScale9Enabled(enabled);
    layoutRenderers();
}

void Button::setCapInsets(const Rect& insets) {
    for (ImageRenderer* renderer : {_normal, _pressed, _disabled}) renderer->setCapInsets(insets);
}

void Button::setTitleText(const std::string& text) {
    _titleText = text;
    refreshTitle();
}

void Button::setTitleFontName(const std::string& font) {
    _titleFont = font;
    refreshTitle();
}

void Button::setTitleFontSize(float size) {
    _titleFontSize = size;
    refreshTitle();
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    refreshTitle();
}

Label* Button::getTitleRenderer() {
    if (!_title) {
        _title = Label::create();
        _title->setAnchorPoint(Vec2(0.5f, 0.5f));
        // A title reads on the light top of a button's face and on a dark one alike inside a dark edge.
        _title->enableOutline(Color4B(24, 14, 6, 255), 1);
        _title->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addProtectedChild(_title, kTitleZ);
        refreshTitle();
    }
    return _title;
}

// Each label setter lays the text out again, so only what changed is handed on.
void Button::refreshTitle() {
    if (!_title) {
        // While the text is empty, a font, size or colour is only stored and no label is made.
        if (_titleText.empty()) return;
        // This calls refreshTitle again with the label in place, so everything is already applied
        // on return.
        getTitleRenderer();
        return;
    }
    const std::string font = _titleFont.empty() ? std::string("Helvetica") : _titleFont;
    if (font != _title->getSystemFontName()) _title->setSystemFontName(font);
    if (_titleFontSize != _title->getSystemFontSize()) _title->setSystemFontSize(_titleFontSize);
    // An empty text gets here too once the label exists: clearing the title empties the label but
    // keeps it.
    _title->setString(_titleText);
    _title->setColor(_titleColor);
}

void Button::onSizeChanged() { layoutRenderers(); }

void Button::layoutRenderers() {
    const Size& size = getContentSize();
    for (ImageRenderer* renderer : {_normal, _pressed, _disabled}) {
        renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Parts are anchored at their middle, so a 200 by 80 button puts them at (100, 40).
        renderer->setPosition(Vec2(size.width / 2, size.height / 2));
        // A plain picture is stretched to the button; a nine-patch is drawn at the button's size.
        renderer->setContentSize(size);
    }
    if (_title) _title->setPosition(Vec2(size.width / 2, size.height / 2));
}

// Pressed and disabled fall back to the normal picture when they have none.
void Button::onPressStateChanged() {
    if (!_normal) return;
    bool disabled = !_bright;
    // A button that is not bright never counts as pressed, so exactly one of the three pictures
    // ends up visible.
    bool pressed = _bright && _highlighted;
    bool showDisabled = disabled && _disabled->hasImage();
    bool showPressed = pressed && _pressed->hasImage();
    _disabled->setVisible(showDisabled);
    _pressed->setVisible(showPressed);
    _normal->setVisible(!showDisabled && !showPressed);
}

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<Button*>(model);
    if (!button) return;
    _scale9 = button->_scale9;
    // The contents are copied, not the pointers: each button keeps its own three child pictures.
    _normal->copyFrom(button->_normal);
    _pressed->copyFrom(button->_pressed);
    _disabled->copyFrom(button->_disabled);
    _titleText = button->_titleText;
    _titleFont = button->_titleFont;
    _titleFontSize = button->_titleFontSize;
    _titleColor = button->_titleColor;
    refreshTitle();
    layoutRenderers();
}

}  // namespace eng::ui
