#pragma once
#include <functional>
#include <string>

#include "Scenes/GameBaseLayer.h"

// The game's confirmation dialog: a title and two buttons, left (cancel) and right (confirm), each
// with an optional listener. Either button calls its listener and then closes the dialog; the close
// button, a touch outside and the back key close it without a listener.
class AlertDialogLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(AlertDialogLayer)
    bool init() override;

    void setTitleStr(const std::string& text);
    void setLeftBtnStr(const std::string& text);
    void setRightBtnStr(const std::string& text);

    // handler takes the touched button (as KelButton*, or any base of it).
    template <class T, class Arg>
    void addLeftBtnTouchedListener(T* target, void (T::*handler)(Arg*)) {
        _leftListener = [target, handler](KelButton* button) { (target->*handler)(button); };
    }
    template <class T, class Arg>
    void addRightBtnTouchedListener(T* target, void (T::*handler)(Arg*)) {
        _rightListener = [target, handler](KelButton* button) { (target->*handler)(button); };
    }

    void onLeftBtnTouched(KelButton* button);
    void onRightBtnTouched(KelButton* button);

protected:
    AlertDialogLayer() = default;

    std::function<void(KelButton*)> _leftListener;
    std::function<void(KelButton*)> _rightListener;
};
