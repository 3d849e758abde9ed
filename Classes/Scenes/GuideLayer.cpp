#include "Scenes/GuideLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Data/GuideCommand.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/GuideDialog.h"
#include "UI/KelImageView.h"
#include "UI/KelUILayer.h"
#include "UI/ViewLine.h"
#include "Utils/ImageHelper.h"
#include "Utils/ViewHelper.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

namespace {
constexpr int kLayerTouchPriority = -50000;  // ahead of every ordinary layer
constexpr int kUILayerTouchPriority = -49999;
constexpr int kUILayerZOrder = 3;
constexpr int kPointerZOrder = 2;
constexpr int kSceneZOrder = 2000;
constexpr float kPulseSeconds = 0.56f;
constexpr float kDialogGap = 12.0f;  // between the dialog and what its step points at

KelImageView* pointerImage(const char* frame) {
    KelImageView* image = KelImageView::create();
    image->loadTextureWithPlist(frame);
    image->setVisible(false);
    return image;
}
}  // namespace

bool GuideLayer::init() {
    if (!TouchBlockLayer::init()) return false;
    // The sheet has to be registered before pointerImage() looks up its frames.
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
    // A layer that already has a parent stays where it is, so repeated calls are harmless; with no
    // running scene it stays detached.
    if (getParent()) return;
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(this, kSceneZOrder);
}

void GuideLayer::setCurGuideCommand(GuideCommand* command) { eng::setRetained(_curGuideCommand, command); }

namespace {
eng::Rect worldRect(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    if (a.size.width <= 0 && a.size.height <= 0) return b;
    const float x = std::min(a.getMinX(), b.getMinX());
    const float y = std::min(a.getMinY(), b.getMinY());
    return eng::Rect(x, y, std::max(a.getMaxX(), b.getMaxX()) - x, std::max(a.getMaxY(), b.getMaxY()) - y);
}

// The cards of a list that show in its view, in the list's order: its inner container's cells,
// and those of the line rows a line-based list groups them in.
std::vector<eng::ui::Widget*> cardsInView(eng::ui::ScrollView* list) {
    std::vector<eng::ui::Widget*> cards;
    const eng::Rect view = worldRect(list);
    for (eng::ui::Widget* child : list->getInnerContainer()->getChildWidgets()) {
        std::vector<eng::ui::Widget*> cells = {child};
        if (auto* line = dynamic_cast<ViewLine*>(child)) cells = line->getCells();
        for (eng::ui::Widget* cell : cells) {
            const eng::Rect rect = worldRect(cell);
            if (cell->isVisible() && child->isVisible() && view.containsPoint(eng::Vec2(rect.getMidX(), rect.getMidY())))
                cards.push_back(cell);
        }
    }
    return cards;
}

// A list is pointed at through its first card in view, the top left one: the player reads a ring
// on a card as "touch one of these", where a ring of capped size in a large list's middle circles
// nothing.
eng::ui::Widget* pointedCard(eng::ui::Widget* widget, eng::Rect* cardsArea) {
    auto* list = dynamic_cast<eng::ui::ScrollView*>(widget);
    if (!list || !list->getInnerContainer()) return widget;
    eng::ui::Widget* first = nullptr;
    eng::Rect firstRect;
    for (eng::ui::Widget* card : cardsInView(list)) {
        const eng::Rect rect = worldRect(card);
        *cardsArea = unite(*cardsArea, rect);
        const bool higher = rect.getMaxY() > firstRect.getMaxY() + 1.0f;
        const bool level = std::fabs(rect.getMaxY() - firstRect.getMaxY()) <= 1.0f;
        if (!first || higher || (level && rect.getMinX() < firstRect.getMinX())) {
            first = card;
            firstRect = rect;
        }
    }
    return first ? first : widget;
}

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
    _describedArea = eng::Rect();
    // Any card of a list takes the touch; the ring and the finger go to its first one.
    setTouchArea(worldRect(widget));
    widget = pointedCard(widget, &_describedArea);
    const eng::Rect safe = VisibleRect::getSafeAreaRect();
    const eng::Vec2 origin = widget->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 corner = widget->convertToWorldSpace(eng::Vec2(widget->getSize().width, widget->getSize().height));
    const eng::Size size(corner.x - origin.x, corner.y - origin.y);
    _pointedArea = eng::Rect(origin, size);
    _describedArea = unite(_describedArea, _pointedArea);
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
        const float reach = std::max(circleSize.width, circleSize.height) * 0.6f * ring;
        _describedArea = unite(_describedArea, eng::Rect(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach));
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
    _describedArea = unite(_describedArea, _fingerImg->getBoundingBox());
    _fingerImg->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(kPulseSeconds, eng::Vec2(-20 * s, 20 * s)),
         eng::MoveBy::create(kPulseSeconds, eng::Vec2(20 * s, -20 * s))})));
}

void GuideLayer::showGuideDialog(const std::string& text, const eng::Vec2& offset) {
    if (!_dialog) eng::setRetained(_dialog, GuideDialog::create());
    if (!_dialog) return;
    if (!_dialog->getParent()) addWidget(_dialog);
    _dialogOffset = offset;
    _dialog->setContent(text);
    placeDialog();
}

// Centred, moved by the step's offset, then up or down out of the way of what the step points at
// (the ringed widget, its finger, a list's cards), to the nearest place where it covers none of it.
void GuideLayer::placeDialog() {
    ViewHelper::placeNodeAlignParent(_dialog, VIEW_ALIGN_CENTER);
    ViewHelper::setPositionWithOffset(_dialog, _dialogOffset);
    if (!_framedWidget || !_fingerImg->isVisible()) return;
    const eng::Rect box = worldRect(_dialog);
    if (!box.intersectsRect(_describedArea)) return;
    const eng::Rect screen = VisibleRect::getSafeAreaRect();
    const float below = _describedArea.getMinY() - kDialogGap - box.getMaxY();  // a move down, <= 0
    const float above = _describedArea.getMaxY() + kDialogGap - box.getMinY();  // a move up, >= 0
    const bool belowFits = box.getMinY() + below >= screen.getMinY();
    const bool aboveFits = box.getMaxY() + above <= screen.getMaxY();
    float move = 0.0f;
    if (belowFits && (!aboveFits || -below <= above)) move = below;
    else if (aboveFits) move = above;
    // No room clear of it: the side with the most room, as far as the screen goes.
    else if (_describedArea.getMinY() - screen.getMinY() >= screen.getMaxY() - _describedArea.getMaxY())
        move = screen.getMinY() - box.getMinY();
    else
        move = screen.getMaxY() - box.getMaxY();
    _dialog->setPositionY(_dialog->getPositionY() + move);
}

void GuideLayer::placeOnScreen() {
    TouchBlockLayer::placeOnScreen();
    if (_framedWidget && _fingerImg->isVisible()) setTouchAreaWithWidget(_framedWidget, _touchAreaType);
    if (_dialog && _dialog->getParent()) placeDialog();
}

void GuideLayer::dismissGuideDialog() {
    if (_dialog) _dialog->removeFromParent();
    // Dismissing also switches off touch-to-continue, so a step that wants it has to set it
    // afterwards.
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
    _pointedArea = eng::Rect();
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
