/*
 * Adds an editable value on top of the text label. _value holds the real content, while the
 * inherited _text holds what is drawn: the placeholder, asterisks or the value itself. Changes to
 * the content or the display settings end in showValue(), which derives the drawn text again.
 * Typing and deleting work only between attachWithIME() and detachWithIME() and report an event,
 * while setText() reports none.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Label.h"

namespace eng::ui {

namespace {

// Code points of a UTF-8 text: the lead bytes.
size_t codePointCount(const std::string& text) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so the two bytes C3 A9 add
    // one.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The first count code points.
std::string firstCodePoints(const std::string& text, size_t count) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Cuts just before the lead byte of the first code point too many, so no character is
        // split: 61 C3 A9 with a count of 1 yields 61.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == count) return text.substr(0, i);
    }
    return text;
}

}  // namespace

bool TextField::init() {
    if (!Text::init()) return false;
    _touchEnabled = true;
    return true;
}

void TextField::setText(const std::string& text) {
    _value = _maxLengthEnabled ? firstCodePoints(text, static_cast<size_t>(_maxLength)) : text;
    showValue();
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeHolder = text;
    showValue();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Passing the value through setText() again cuts it to the limit at once; what is cut does not
    // come back when the limit is lifted.
    setText(_value);
}

void TextField::setMaxLength(int length) {
    _maxLength = length < 0 ? 0 : length;
    setText(_value);
}

void TextField::setPasswordEnabled(bool enabled) {
    _password = enabled;
    showValue();
}

void TextField::showValue() {
    if (_value.empty()) {
        Text::setText(_placeHolder);
        _label->setColor(Color3B(128, 128, 128));
        return;
    }
    _label->setColor(Color3B::WHITE);
    Text::setText(_password ? std::string(codePointCount(_value), '*') : _value);
}

void TextField::attachWithIME() {
    if (_attached) return;
    // Set before the event goes out, so a listener that calls attachWithIME() again returns at
    // once.
    _attached = true;
    notify(TextFieldEvent::Attach);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    _attached = false;
    notify(TextFieldEvent::Detach);
}

void TextField::insertText(const std::string& text) {
    if (!_attached || text.empty()) return;
    std::string next = _value + text;
    if (_maxLengthEnabled) next = firstCodePoints(next, static_cast<size_t>(_maxLength));
    // A full field leaves the value as it was, and then no event is sent.
    if (next == _value) return;
    _value = next;
    showValue();
    notify(TextFieldEvent::InsertText);
}

void TextField::deleteBackward() {
    if (!_attached || _value.empty()) return;
    size_t n = codePointCount(_value);
    _value = firstCodePoints(_value, n - 1);
    showValue();
    notify(TextFieldEvent::DeleteBackward);
}

void TextField::onTouchEnded(const Vec2& worldPoint) {
    // Read before the base handler runs, as that may clear the highlight.
    bool tapped = _highlighted;
    Text::onTouchEnded(worldPoint);
    if (tapped) attachWithIME();
}

void TextField::notify(TextFieldEvent event) {
    if (_eventListener) _eventListener(this, event);
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
    // The base copy brings over the model's drawn text, perhaps its placeholder or asterisks;
    // showValue() at the end replaces it from the copied value. The attached state and the
    // listener stay behind.
    Text::copySpecialProperties(model);
    auto* field = dynamic_cast<TextField*>(model);
    if (!field) return;
    _placeHolder = field->_placeHolder;
    _maxLengthEnabled = field->_maxLengthEnabled;
    _maxLength = field->_maxLength;
    _password = field->_password;
    _value = field->_value;
    showValue();
}

}  // namespace eng::ui
