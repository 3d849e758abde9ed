#include "UI/KelButton.h"

#include "Manager/SoundsHelper.h"
#include "UI/Trigger/TInfo.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ShaderCache.h"

namespace {
const TInfo registration("KelButton", &KelButton::createInstance);
const char* const kNormalSuffix = "_n.png";
}  // namespace

eng::Ref* KelButton::createInstance() { return create(); }

eng::ui::Widget* KelButton::createCloneInstance() { return create(); }

bool KelButton::init() { return eng::ui::Button::init(); }

void KelButton::setTouchDownListener(eng::Ref* target, std::function<void(KelButton*)> listener) {
    _touchDownTarget = target;
    _touchDownListener = std::move(listener);
}

void KelButton::playTouchDownSound(const std::string& file) { SoundsHelper::playEffect(file); }

void KelButton::onTouchEnded(const eng::Vec2& worldPoint) {
    bool onButton = _highlighted;
    // The listener may pop the layer that holds this button.
    retain();
    eng::ui::Button::onTouchEnded(worldPoint);
    if (onButton && _buttonState != STATE_DISABLED && _touchDownListener) {
        std::function<void(KelButton*)> listener = _touchDownListener;
        listener(this);
        playTouchDownSound(_touchDownSound);
    }
    release();
}

const std::string& KelButton::getTextureBaseName() {
    if (!_textureBaseNameFound) {
        const std::string& normal = getNormalFileName();
        size_t at = normal.rfind(kNormalSuffix);
        if (at != std::string::npos && at + std::string(kNormalSuffix).size() == normal.size()) {
            _textureBaseName = normal.substr(0, at);
            _textureBaseNameFound = true;
        }
    }
    return _textureBaseName;
}

void KelButton::setNormalState() {
    setTouchEnabled(true);
    if (_buttonState == STATE_NORMAL) return;
    _buttonState = STATE_NORMAL;
    if (!getTextureBaseName().empty()) loadTextureNormal(getTextureBaseName() + kNormalSuffix);
    ViewHelper::resetWidgetShader(this);
}

void KelButton::setCheckedState() {
    getTextureBaseName();
    setTouchEnabled(false);
    _buttonState = STATE_CHECKED;
    if (!getTextureBaseName().empty()) loadTextureNormal(getTextureBaseName() + "_s.png");
}

void KelButton::setDisabledState() {
    getTextureBaseName();
    setTouchEnabled(false);
    _buttonState = STATE_DISABLED;
    if (!getTextureBaseName().empty()) loadTextureNormal(getTextureBaseName() + kNormalSuffix);
    ViewHelper::setWidgetShader(this, eng::ShaderCache::GRAY_PROGRAM);
}

void KelButton::showSelf() {
    setVisible(true);
    setTouchEnabled(true);
}

void KelButton::hideSelf() {
    setVisible(false);
    setTouchEnabled(false);
}

void KelButton::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::Button::copySpecialProperties(model);
    auto* button = dynamic_cast<KelButton*>(model);
    if (!button) return;
    _touchDownSound = button->_touchDownSound;
    _buttonType = button->_buttonType;
    _resourceType = button->_resourceType;
    _resourceCount = button->_resourceCount;
}
