#pragma once
#include <functional>
#include <string>

#include "engine/ui/Text.h"

namespace eng::ui {

enum class TextFieldEvent { Attach = 0, Detach = 1, InsertText = 2, DeleteBackward = 3 };

// An editable text: a tap attaches it to the keyboard; typed text is inserted up to the maximum
// length; the place-holder shows while it is empty; a password field shows a bullet per character.
class TextField : public Text {
public:
    using EventListener = std::function<void(TextField* sender, TextFieldEvent event)>;

    ENG_CREATE_FUNC(TextField)
    bool init() override;

    void setText(const std::string& text) override;
    const std::string& getStringValue() const { return _value; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeHolder; }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    // In characters (UTF-8 code points).
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _password; }

    // Keyboard input, as the host's text events deliver it.
    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return _attached; }
    void insertText(const std::string& text);
    void deleteBackward();
    void addEventListener(EventListener listener) { _eventListener = std::move(listener); }

    void onTouchEnded(const Vec2& worldPoint) override;

protected:
    TextField() = default;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void showValue();
    void notify(TextFieldEvent event);

    std::string _value;
    std::string _placeHolder;
    bool _maxLengthEnabled = false;
    int _maxLength = 10;
    bool _password = false;
    bool _attached = false;
    EventListener _eventListener;
};

}  // namespace eng::ui
