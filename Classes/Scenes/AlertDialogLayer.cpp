#include "Scenes/AlertDialogLayer.h"

#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"

namespace {
// Long titles wrap inside the panel.
constexpr float kTitleWidth = 500.0f;
}

bool AlertDialogLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("AlertDialogLayer.csb")) return false;
    fitRootPanel();
    placeCloseBtn(_rootPanel, true);
    if (KelLabelBMFont* title = _rootPanel->getKelLabelBMFontByName("label_title")) {
        title->setTextWidth(title->getScaleX() > 0 ? kTitleWidth / title->getScaleX() : kTitleWidth);
    }
    if (KelButton* left = _rootPanel->getKelButtonByName("btn_left")) {
        left->setBtnTitle(Utils::getString("btn_cancel"));
        left->addTouchDownListener(this, &AlertDialogLayer::onLeftBtnTouched);
    }
    if (KelButton* right = _rootPanel->getKelButtonByName("btn_right")) {
        right->setBtnTitle(Utils::getString("btn_confirm"));
        right->addTouchDownListener(this, &AlertDialogLayer::onRightBtnTouched);
    }
    return true;
}

void AlertDialogLayer::setTitleStr(const std::string& text) {
    if (KelLabelBMFont* title = _rootPanel->getKelLabelBMFontByName("label_title")) title->setText(text);
}

void AlertDialogLayer::setLeftBtnStr(const std::string& text) {
    if (KelButton* left = _rootPanel->getKelButtonByName("btn_left")) left->setBtnTitle(text);
}

void AlertDialogLayer::setRightBtnStr(const std::string& text) {
    if (KelButton* right = _rootPanel->getKelButtonByName("btn_right")) right->setBtnTitle(text);
}

// The listener runs first, so a layer it pushes lies above the place the dialog held.
void AlertDialogLayer::onLeftBtnTouched(KelButton* button) {
    // popSelf can drop the last outside reference, so the layer holds itself until the handler is
    // done. The listener is tested because calling an empty std::function throws.
    retain();
    if (_leftListener) _leftListener(button);
    popSelf();
    release();
}

void AlertDialogLayer::onRightBtnTouched(KelButton* button) {
    // The same guard as on the left, here also for a listener that changes the layer stack.
    retain();
    if (_rightListener) _rightListener(button);
    popSelf();
    release();
}
