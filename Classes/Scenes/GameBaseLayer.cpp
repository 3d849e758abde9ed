#include "Scenes/GameBaseLayer.h"

#include "Manager/GlobalManager.h"
#include "UI/KelButton.h"
#include "UI/KelLayout.h"
#include "UI/KelUILayer.h"
#include "Utils/ViewHelper.h"
#include "Utils/VisibleRect.h"
#include "engine/input/Touch.h"

bool GameBaseLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchMode(eng::TouchMode::OneByOne);
    setSwallowsTouches(true);
    return true;
}

void GameBaseLayer::initUILayer() {
    if (_uiLayer) return;
    _uiLayer = KelUILayer::create();
    addChild(_uiLayer);
}

bool GameBaseLayer::initRootPanel(const char* fileName) {
    KelLayout* panel = KelLayout::createWithTemplate(fileName);
    if (!panel) return false;
    _rootPanel = panel;
    addWidget(panel);
    return true;
}

void GameBaseLayer::addWidget(eng::ui::Widget* widget) {
    if (_uiLayer) _uiLayer->addWidget(widget);
}

void GameBaseLayer::placeCloseBtn(KelLayout* panel, bool closeOnOutsideTouch) {
    if (!panel) return;
    KelButton* button = KelButton::create();
    button->loadTextureNormal("closebtn1_n.png");
    button->setName("btn_close");
    panel->addChild(button);
    const eng::Size& panelSize = panel->getContentSize();
    const eng::Size& size = button->getContentSize();
    const eng::Vec2 corner(panelSize.width, panelSize.height);
    // Anchored at its centre: the centre goes to the corner less half the button, plus (8, 8).
    button->setPosition(corner - eng::Vec2(size.width / 2, size.height / 2) + eng::Vec2(8, 8));
    button->addTouchDownListener(this, &GameBaseLayer::onCloseBtnTouched);
    _closeBtn = button;
    _closeOnOutsideTouch = closeOnOutsideTouch;
    _closePanel = panel;
    _panelRect = panel->getNodeToWorldTransform().applyToRect(eng::Rect(eng::Vec2::ZERO, panelSize));
}

bool GameBaseLayer::initDialogPanel(const char* fileName) {
    initUILayer();
    if (!initRootPanel(fileName)) return false;
    fitRootPanel();
    placeCloseBtn(_rootPanel, true);
    return true;
}

namespace {
// Room around a fitted panel for the close button, which stands 8 points out of its corner.
constexpr float kDialogMargin = 12.0f;
}  // namespace

void GameBaseLayer::fitRootPanel(const eng::Vec2& offset) {
    if (!_rootPanel) return;
    _fitsRootPanel = true;
    _rootPanelOffset = offset;
    ViewHelper::fitNodeInRect(_rootPanel, VisibleRect::getSafeAreaRect(), kDialogMargin, offset);
}

void GameBaseLayer::alignToScreen(eng::Node* node, int first, int second) {
    if (!node) return;
    _alignedNodes.pushBack(node);
    _alignments.push_back({node->getPosition(), first, second});
    ViewHelper::placeNodeAlignParent(node, first, second);
}

void GameBaseLayer::placeOnScreen() {
    setContentSize(VisibleRect::getVisibleRect().size);
    for (size_t i = 0; i < _alignments.size(); ++i) {
        eng::Node* node = _alignedNodes.at(i);
        node->setPosition(_alignments[i].position);
        ViewHelper::placeNodeAlignParent(node, _alignments[i].first, _alignments[i].second);
    }
    if (_fitsRootPanel) fitRootPanel(_rootPanelOffset);
    if (_closePanel)
        _panelRect = _closePanel->getNodeToWorldTransform().applyToRect(eng::Rect(eng::Vec2::ZERO, _closePanel->getContentSize()));
}

void GameBaseLayer::onCloseBtnTouched(KelButton* button) { popSelf(); }

void GameBaseLayer::popSelf() { GlobalManager::getInstance()->popLayer(this, getPushOrPopLayerType()); }

// The widgets follow one finger at a time; a second finger is still claimed, so nothing below the
// layer gets it, but it neither takes over the first finger's widgets nor touches any of its own.
bool GameBaseLayer::onTouchBegan(eng::Touch* touch) {
    if (_widgetTouchId != kNoTouch) return true;
    _widgetTouchId = touch->getID();
    if (_uiLayer) _uiLayer->handleTouchBegan(touch->getLocation());
    _touchBeganOutside = _closeOnOutsideTouch && !_panelRect.containsPoint(touch->getLocation());
    return true;
}

void GameBaseLayer::onTouchMoved(eng::Touch* touch) {
    if (touch->getID() != _widgetTouchId) return;
    if (_uiLayer) _uiLayer->handleTouchMoved(touch->getLocation());
}

void GameBaseLayer::onTouchEnded(eng::Touch* touch) {
    if (touch->getID() != _widgetTouchId) return;
    _widgetTouchId = kNoTouch;
    // A widget's listener may pop this layer; it must live to the end of the call.
    retain();
    if (_uiLayer) _uiLayer->handleTouchEnded(touch->getLocation());
    bool outside = _touchBeganOutside;
    _touchBeganOutside = false;
    // Already popped by a widget (the close button sits partly outside the panel): once is enough.
    if (outside && getParent()) popSelf();
    release();
}

void GameBaseLayer::onTouchCancelled(eng::Touch* touch) {
    if (touch->getID() != _widgetTouchId) return;
    _widgetTouchId = kNoTouch;
    if (_uiLayer) _uiLayer->handleTouchCancelled(touch->getLocation());
    _touchBeganOutside = false;
}

// Off stage the dispatcher forgets the touches this layer held.
void GameBaseLayer::onExit() {
    _widgetTouchId = kNoTouch;
    _touchBeganOutside = false;
    eng::Layer::onExit();
}
