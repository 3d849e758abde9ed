#include "UI/KelButton.h"

#include <algorithm>
#include <cmath>

#include "Manager/SoundsHelper.h"
#include "Scenes/TipManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/ShaderCache.h"
#include "engine/ui/TextBMFont.h"

namespace {
const char* const kNormalSuffix = "_n.png";
const char* const kTitleFont = "fonts/BoldFont2.fnt";
// A refusal's tip rises and fades as a building's does; its shake runs under this tag.
constexpr int kRefusalTipKind = 3;
constexpr int kShakeTag = 0x5ca1e;

const char* resourceIconFile(int resourceType) {
    switch (resourceType) {
        case KEL_RESOURCE_DIAMOND: return "img_diamond_small.png";
        case KEL_RESOURCE_GOLD: return "img_gold_small.png";
        case KEL_RESOURCE_KEY: return "img_key_small2.png";
        default: return nullptr;
    }
}

// White bitmap letters read on any button colour, the yellow ones included, inside a dark edge.
void outline(eng::ui::Widget* label) {
    if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(label))
        if (eng::Label* renderer = bitmap->getLabelRenderer()) renderer->enableOutline(eng::Color4B(58, 32, 10, 255), 2);
}

std::string titleOf(const eng::ui::Widget* label) {
    auto* bitmap = dynamic_cast<const eng::ui::TextBMFont*>(label);
    return bitmap ? bitmap->getStringValue() : std::string();
}

eng::Size scaledSize(const eng::Node* node) {
    return eng::Size(node->getContentSize().width * node->getScaleX(), node->getContentSize().height * node->getScaleY());
}
}  // namespace

eng::Ref* KelButton::createInstance() { return create(); }

eng::ui::Widget* KelButton::createCloneInstance() { return create(); }

bool KelButton::init() { return eng::ui::Button::init(); }

void KelButton::setTouchDownListener(eng::Ref* target, std::function<void(KelButton*)> listener) {
    _touchDownTarget = target;
    _touchDownListener = std::move(listener);
}

void KelButton::playTouchDownSound(const std::string& file) { SoundsHelper::playEffect(file); }

void KelButton::noteTouchable() {
    // A checked tab that turns normal was on show all along: only the shown and disabled looks count.
    const bool touchable = isVisible() && _buttonState != STATE_DISABLED;
    if (touchable == _touchable) return;
    _touchable = touchable;
    const unsigned long frame = eng::Director::getInstance()->getTotalFrames();
    if (!touchable) {
        _untouchableFrame = frame;
    } else if (frame != _untouchableFrame) {
        _appearedAt = eng::Director::getInstance()->getTotalTime();
    }
}

void KelButton::setVisible(bool visible) {
    eng::ui::Button::setVisible(visible);
    noteTouchable();
}

bool KelButton::refusesTouches() const {
    return !_refusalTip.empty() &&
           (_buttonState == STATE_DISABLED || (!isTouchEnabled() && _buttonState != STATE_CHECKED));
}

void KelButton::refuse() {
    TipManager::getInstance()->showTip(_refusalTip, kRefusalTipKind);
    // A short shake about where it stands; a touch during a shake starts over from there.
    if (!getActionByTag(kShakeTag)) _restPosition = getPosition();
    stopActionByTag(kShakeTag);
    setPosition(_restPosition);
    eng::Action* shake = eng::Sequence::create({eng::MoveBy::create(0.04f, eng::Vec2(8, 0)),
                                                eng::MoveBy::create(0.08f, eng::Vec2(-16, 0)),
                                                eng::MoveBy::create(0.04f, eng::Vec2(8, 0))});
    shake->setTag(kShakeTag);
    runAction(shake);
}

// The touch is taken (so it reaches nothing behind) but does not act.
bool KelButton::onTouchBegan(const eng::Vec2& worldPoint) {
    _refusing = false;
    if (refusesTouches()) {
        // Taken as an enabled button's would be, to be answered on release.
        const bool touchEnabled = isTouchEnabled();
        _touchEnabled = true;
        const bool bright = _bright;
        _bright = true;
        _refusing = eng::ui::Button::onTouchBegan(worldPoint);
        _touchEnabled = touchEnabled;
        _bright = bright;
        _ignoringTouch = false;
        return _refusing;
    }
    if (!eng::ui::Button::onTouchBegan(worldPoint)) return false;
    // Frame time, not the device clock: the guard then holds alike on a phone, in the scripted host's
    // exact frames and in a test's.
    _ignoringTouch = _appearedAt >= 0.0 &&
                     (eng::Director::getInstance()->getTotalTime() - _appearedAt) * 1000.0 < kAppearGuardMs;
    return true;
}

void KelButton::onTouchEnded(const eng::Vec2& worldPoint) {
    if (_refusing) {
        _refusing = false;
        const bool onButton = _highlighted;
        cancelHighlight();
        if (onButton) refuse();
        return;
    }
    bool onButton = _highlighted && !_ignoringTouch;
    _ignoringTouch = false;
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

// Finds the shared part of the picture names: "btn_n.png" gives "btn". The suffix must end the
// name. Until a match is found the result is empty, the state setters leave the picture alone, and
// the next call searches again.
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
    if (_buttonState == STATE_NORMAL) {
        setTouchEnabled(true);
        return;
    }
    _buttonState = STATE_NORMAL;
    setTouchEnabled(true);
    noteTouchable();
    if (!getTextureBaseName().empty()) loadTextureNormal(getTextureBaseName() + kNormalSuffix);
    ViewHelper::resetWidgetShader(this);
}

void KelButton::setCheckedState() {
    getTextureBaseName();
    setTouchEnabled(false);
    _buttonState = STATE_CHECKED;
    noteTouchable();
    if (!getTextureBaseName().empty()) loadTextureNormal(getTextureBaseName() + "_s.png");
}

void KelButton::setDisabledState() {
    getTextureBaseName();
    setTouchEnabled(false);
    _buttonState = STATE_DISABLED;
    noteTouchable();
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

eng::Vec2 KelButton::fromAnchor(const eng::Vec2& offset) const {
    const eng::Size& size = getContentSize();
    return eng::Vec2(size.width * getAnchorPoint().x, size.height * getAnchorPoint().y) + offset;
}

void KelButton::setKelButtonType(int type) {
    _buttonType = type;
    for (const char* name : {"label_title", "img_resource_icon", "label_resource_count"}) {
        if (eng::ui::Widget* old = getChildWidgetByName(name)) removeChild(old, true);
    }
    _titleLabel = nullptr;
    _resourceIconImg = nullptr;
    _resourceCountLabel = nullptr;
    const eng::Size& size = getContentSize();
    if (type == KEL_BUTTON_TYPE_PLAIN) {
        KelLabel* title = KelLabel::create();
        title->setName("label_title");
        if (!getTitleFontName().empty()) title->setFontName(getTitleFontName());
        title->setColor(eng::Color3B::WHITE);
        title->enableStroke(eng::Color3B::BLACK, 2);
        title->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        addChild(title);
        _titleLabel = title;
        return;
    }
    KelLabelBMFont* title = KelLabelBMFont::create();
    title->setName("label_title");
    title->setFntFile(kTitleFont);
    title->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    addChild(title);
    _titleLabel = title;
    if (type != KEL_BUTTON_TYPE_RESOURCE) {
        placeTitleLabel();
        return;
    }
    _resourceIconImg = KelImageView::create();
    _resourceIconImg->setName("img_resource_icon");
    _resourceIconImg->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    addChild(_resourceIconImg);
    _resourceCountLabel = KelLabelBMFont::create();
    _resourceCountLabel->setName("label_resource_count");
    _resourceCountLabel->setFntFile(kTitleFont);
    outline(_resourceCountLabel);
    addChild(_resourceCountLabel);
    placeTitleLabel();
}

// Bitmap titles sit just above the middle, scaled to the title font size; a resource button's
// title heads the row of its cost instead.
void KelButton::placeTitleLabel() {
    if (!_titleLabel || _buttonType == KEL_BUTTON_TYPE_PLAIN) return;
    outline(_titleLabel);
    if (_buttonType == KEL_BUTTON_TYPE_RESOURCE && _resourceIconImg && _resourceCountLabel) {
        placeResourceRow();
        return;
    }
    const eng::Size& size = getContentSize();
    const eng::Vec2& anchor = getAnchorPoint();
    _titleLabel->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    _titleLabel->setPosition(fromAnchor(eng::Vec2(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y) - 3) +
                                        eng::Vec2(0, size.height / 22)));
    if (size.height > 0) _titleLabel->setScale(2.0f * getTitleFontSize() / size.height);
}

// Title, count and icon side by side on the middle line, centred together, the price as large as
// the title: a small count under the title ran into its letters and the icon sat on both. A row
// wider than the button less its rounded ends is narrowed as a whole.
void KelButton::placeResourceRow() {
    const eng::Size& size = getContentSize();
    if (size.height <= 0) return;
    const bool titled = _titleLabel && !titleOf(_titleLabel).empty();
    const float titleScale = 2.0f * getTitleFontSize() / size.height;
    const float gap = size.height / 12;
    const float titleWidth = titled ? _titleLabel->getContentSize().width * titleScale + gap : 0.0f;
    const float countWidth = _resourceCountLabel->getContentSize().width * titleScale + gap / 2;
    const float iconWidth = _resourceIconImg->getContentSize().width;
    const float row = titleWidth + countWidth + iconWidth;
    const float room = size.width - size.height / 2;
    const float fit = row > room && row > 0 ? room / row : 1.0f;
    float x = (size.width - row * fit) / 2;
    auto place = [&](eng::Node* node, float scale, float width) {
        node->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        node->setScale(scale * fit);
        node->setPosition(eng::Vec2(x, size.height / 2));
        x += width * fit;
    };
    if (_titleLabel) place(_titleLabel, titleScale, titleWidth);
    place(_resourceCountLabel, titleScale, countWidth);
    place(_resourceIconImg, 1.0f, iconWidth);
}

void KelButton::setBtnTitle(const std::string& text) {
    if (_buttonType == KEL_BUTTON_TYPE_PLAIN) {
        setTitleText(text);
        return;
    }
    // Clears the engine's own title, which would otherwise be drawn together with the bitmap one.
    setTitleText("");
    if (!_titleLabel) setKelButtonType(_buttonType);
    if (auto* title = dynamic_cast<KelLabelBMFont*>(_titleLabel)) title->setText(text);
    placeTitleLabel();
}

void KelButton::setBtnTitleFontSize(int size) {
    setTitleFontSize(static_cast<float>(size));
    placeTitleLabel();
}

// Scales the current font size by the ratio of the wanted width to the measured one. In plain
// style, size 20 with a title 90 wide on a button 100 wide gives 20 x 70 / 90 = 15.6, rounded up
// to 16. Set the text first, since it is what gets measured.
void KelButton::autoAdjustFontSize() {
    float width = _buttonType == KEL_BUTTON_TYPE_PLAIN || !_titleLabel ? getTitleRenderer()->getContentSize().width
                                                                       : scaledSize(_titleLabel).width;
    // Keeps an empty title from dividing by zero.
    if (width < 1) width = 1;
    int size = static_cast<int>(std::ceil(getTitleFontSize() * (0.7f * getContentSize().width / width)));
    size = std::max(10, std::min(size, _buttonType == KEL_BUTTON_TYPE_PLAIN ? 20 : 16));
    setBtnTitleFontSize(size);
}

void KelButton::setResourceIconFileName(const std::string& file) {
    if (!_resourceIconImg) return;
    _resourceIconImg->loadTexture(file);
    placeTitleLabel();
}

void KelButton::removeChild(eng::Node* child, bool cleanup) {
    // The pointers are cleared before the base call, which may destroy the child.
    if (child && child == _titleLabel) _titleLabel = nullptr;
    if (child && child == _resourceIconImg) _resourceIconImg = nullptr;
    if (child && child == _resourceCountLabel) _resourceCountLabel = nullptr;
    eng::ui::Button::removeChild(child, cleanup);
}

void KelButton::setResourceStr(const std::string& text, int resourceType) {
    if (_buttonType != KEL_BUTTON_TYPE_RESOURCE || !_resourceCountLabel || !_resourceIconImg)
        setKelButtonType(KEL_BUTTON_TYPE_RESOURCE);
    _resourceType = resourceType;
    if (const char* icon = resourceIconFile(resourceType)) setResourceIconFileName(icon);
    _resourceCountLabel->setText(text);
    placeTitleLabel();
}

void KelButton::setResourceCount(int count, int resourceType) {
    _resourceCount = count;
    setResourceStr(Utils::formatString("%d", count), resourceType);
}

void KelButton::setBtnTitleAndResourceCount(const std::string& title, int count, int resourceType) {
    // The style must change before the title is set; on a plain button the text would go to the
    // engine title instead.
    if (_buttonType != KEL_BUTTON_TYPE_RESOURCE || !_resourceCountLabel || !_resourceIconImg)
        setKelButtonType(KEL_BUTTON_TYPE_RESOURCE);
    setBtnTitle(title);
    setResourceCount(count, resourceType);
}

void KelButton::setResourceEnough(bool enough) {
    _resourceEnough = enough;
    // The colour goes only to a count label that already exists, so call this after setting the
    // cost.
    if (_resourceCountLabel) _resourceCountLabel->setColor(enough ? eng::Color3B::WHITE : eng::Color3B(252, 43, 51));
}

void KelButton::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::Button::copySpecialProperties(model);
    auto* button = dynamic_cast<KelButton*>(model);
    if (!button) return;
    // The listener and the button state are not copied here, so a clone needs its own listener.
    _touchDownSound = button->_touchDownSound;
    _buttonType = button->_buttonType;
    _resourceType = button->_resourceType;
    _resourceCount = button->_resourceCount;
    _resourceEnough = button->_resourceEnough;
}

// Cloned title and resource children are found again by name.
void KelButton::copyClonedWidgetChildren(eng::ui::Widget* model) {
    eng::ui::Button::copyClonedWidgetChildren(model);
    // The pointers must lead to the clone's own children, not the model's; a style without a given
    // child leaves null.
    _titleLabel = getChildWidgetByName("label_title");
    _resourceIconImg = dynamic_cast<KelImageView*>(getChildWidgetByName("img_resource_icon"));
    _resourceCountLabel = dynamic_cast<KelLabelBMFont*>(getChildWidgetByName("label_resource_count"));
}
