#include "Scenes/GuideLayer.h"

#include <algorithm>

#include "Data/GuideCommand.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/GuideDialog.h"
#include "UI/KelImageView.h"
#include "UI/KelUILayer.h"
#include "Utils/ImageHelper.h"
#include "Utils/ViewHelper.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"

namespace {
constexpr int kLayerTouchPriority = -50000;  // ahead of every ordinary layer
constexpr int kUILayerTouchPriority = -49999;
constexpr int kUILayerZOrder = 3;
constexpr int kPointerZOrder = 2;
constexpr int kSceneZOrder = 2000;
constexpr float kPulseSeconds = 0.56f;

KelImageView* pointerImage(const char* frame) {
    KelImageView* image = KelImageView::create();
    image->loadTextureWithPlist(frame);
    image->setVisible(false);
    return image;
}
}  // namespace

bool GuideLayer::init() {
    if (!TouchBlockLayer::init()) return false;
    ImageHelper::addSpriteFrameCache("studio/ui_guide.plist");
    initUILayer();
    _uiLayer->setTouchEnabled(false);
    _uiLayer->setTouchPriority(kUILayerTouchPriority);
    _uiLayer->setLocalZOrder(kUILayerZOrder);
    _circleImg = pointerImage("img_guide_circle.png");
    _fingerImg = pointerImage("img_guide_finger.png");
    addChild(_circleImg, kPointerZOrder);
    addChild(_fingerImg, kPointerZOrder);
    return true;
}

GuideLayer::~GuideLayer() {
    eng::releaseAndNull(_framedWidget);
    eng::releaseAndNull(_dialog);
    eng::releaseAndNull(_curGuideCommand);
}

void GuideLayer::onEnter() {
    TouchBlockLayer::onEnter();
    setTouchEnabled(true);
    setTouchPriority(kLayerTouchPriority);
}

void GuideLayer::attachToRootLayer() {
    if (getParent()) return;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(this, kSceneZOrder);
}

void GuideLayer::setCurGuideCommand(GuideCommand* command) { eng::setRetained(_curGuideCommand, command); }

namespace {
// How far the middle of a thing that grows to halfSize each way (on both axes) may be from point
// and keep it inside room: the scale that fits, at most the one wanted.
float scaleToFit(const eng::Rect& room, const eng::Vec2& point, float halfSize, float wanted) {
    const float room1 = std::min(point.x - room.getMinX(), room.getMaxX() - point.x);
    const float room2 = std::min(point.y - room.getMinY(), room.getMaxY() - point.y);
    const float free = std::max(0.0f, std::min(room1, room2));
    return halfSize > 0 && halfSize * wanted > free ? free / halfSize : wanted;
}
}  // namespace

void GuideLayer::setTouchAreaWithWidget(eng::ui::Widget* widget, int touchAreaType) {
    if (!widget) return;
    eng::setRetained(_framedWidget, widget);
    _touchAreaType = touchAreaType;
    const eng::Rect safe = VisibleRect::getSafeAreaRect();
    const eng::Vec2 origin = widget->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 corner = widget->convertToWorldSpace(eng::Vec2(widget->getSize().width, widget->getSize().height));
    const eng::Size size(corner.x - origin.x, corner.y - origin.y);
    setTouchArea(eng::Rect(origin, size));
    const eng::Vec2 centre(origin.x + size.width / 2, origin.y + size.height / 2);
    const eng::Size circleSize = _circleImg->getContentSize();
    float s = 1.0f;
    if (circleSize.width > 0 && circleSize.height > 0)
        s = std::max(size.width / circleSize.width, size.height / circleSize.height) * 1.1f;
    s = std::min(std::max(s, 0.7f), 1.0f);
    _circleImg->stopAllActions();
    if (touchAreaType == 1) {
        // At the height of its pulse the ring is 1.2 times its size.
        const float ring = scaleToFit(safe, centre, std::max(circleSize.width, circleSize.height) / 2, 1.2f * s) / 1.2f;
        _circleImg->setVisible(true);
        _circleImg->setPosition(centre);
        _circleImg->setScale(ring);
        _circleImg->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kPulseSeconds, 1.2f * ring), eng::ScaleTo::create(kPulseSeconds, ring)})));
    } else {
        _circleImg->setVisible(false);
    }
    const eng::Size fingerSize = _fingerImg->getContentSize();
    _fingerImg->stopAllActions();
    _fingerImg->setVisible(true);
    _fingerImg->setScale(s);
    eng::Vec2 finger = centre + eng::Vec2(40, -fingerSize.height) * (s / 2) + eng::Vec2(20, -10) * s;
    // The bob takes it 20 points left and up from here and back: all of that stays on screen.
    const eng::Vec2& anchor = _fingerImg->getAnchorPoint();
    const float bob = 20 * s;
    finger.x = std::min(finger.x, safe.getMaxX() - (1 - anchor.x) * fingerSize.width * s);
    finger.x = std::max(finger.x, safe.getMinX() + anchor.x * fingerSize.width * s + bob);
    finger.y = std::max(finger.y, safe.getMinY() + anchor.y * fingerSize.height * s);
    finger.y = std::min(finger.y, safe.getMaxY() - (1 - anchor.y) * fingerSize.height * s - bob);
    _fingerImg->setPosition(finger);
    _fingerImg->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kPulseSeconds, eng::Vec2(-20 * s, 20 * s)),
         eng::MoveBy::create(kPulseSeconds, eng::Vec2(20 * s, -20 * s))})));
}

void GuideLayer::showGuideDialog(const std::string& text, const eng::Vec2& offset) {
    if (!_dialog) eng::setRetained(_dialog, GuideDialog::create());
    if (!_dialog) return;
    if (!_dialog->getParent()) addWidget(_dialog);
    _dialogOffset = offset;
    ViewHelper::placeNodeAlignParent(_dialog, VIEW_ALIGN_CENTER);
    ViewHelper::setPositionWithOffset(_dialog, offset);
    _dialog->setContent(text);
}

void GuideLayer::placeOnScreen() {
    TouchBlockLayer::placeOnScreen();
    if (_dialog && _dialog->getParent()) {
        ViewHelper::placeNodeAlignParent(_dialog, VIEW_ALIGN_CENTER);
        ViewHelper::setPositionWithOffset(_dialog, _dialogOffset);
    }
    if (_framedWidget && _fingerImg->isVisible()) setTouchAreaWithWidget(_framedWidget, _touchAreaType);
}

void GuideLayer::dismissGuideDialog() {
    if (_dialog) _dialog->removeFromParent();
    _touchEmptyShowNext = false;
}

void GuideLayer::resetAllState() {
    dismissGuideDialog();
    setVisible(true);
    _uiLayer->setTouchEnabled(false);
    for (KelImageView* pointer : {_circleImg, _fingerImg}) {
        pointer->stopAllActions();
        pointer->setVisible(false);
    }
    eng::releaseAndNull(_framedWidget);
}

void GuideLayer::detachSelf() {
    resetAllState();
    removeFromParent();
}

bool GuideLayer::onTouchBegan(eng::Touch* touch) {
    retain();
    if (_touchEmptyShowNext && _curGuideCommand) {
        GuideCommand* command = _curGuideCommand;
        command->retain();
        GuideManager* guide = GuideManager::getInstance();
        if (command->isNoviceGuide()) guide->finishCurCommand();
        else guide->finishCommand(command);
        // The screen under the step goes on with the next one, a frame later, so this touch
        // does not reach the widget the next step frames (a battle offers it on its next tick).
        guide->offerNextStepSoon();
        command->release();
    }
    const bool claimed = TouchBlockLayer::onTouchBegan(touch);
    release();
    return claimed;
}
