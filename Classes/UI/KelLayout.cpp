/*
 * Builds panels by copying layout templates and adds tabs, cell feedback, touch routing and rich
 * text to the engine's layout. Both template routes end in copyFromTemplate, which clones the
 * children of the source instead of taking them. Touch routing follows one finger: onTouchesBegan
 * stores its id and the widgets that took it, later events go to those widgets, and
 * releaseTouchedWidgets forgets both. Registration with the dispatcher needs the enabled flag and
 * a running layout, so setCustomTouchEnabled, onEnter and onExit share _customTouchRegistered.
 * Cell feedback must be hidden under the same selection type that showed it.
 */
#include "UI/KelLayout.h"

#include "Manager/GameCacheManager.h"
#include "UI/KelButton.h"
#include "UI/KelCheckBox.h"
#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelAtlas.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelRichText.h"
#include "UI/KelListView.h"
#include "UI/KelLoadingBar.h"
#include "UI/KelPageView.h"
#include "UI/KelScrollView.h"
#include "UI/KelSlider.h"
#include "UI/KelTextField.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace {

// The selection picture lies over everything else of the cell.
constexpr int kItemSelectedImgZ = 10000;
// Panels that route their own touches are asked before touch groups.
constexpr int kCustomTouchPriority = -10000;

// The shrink of a touched cell and its way back.
constexpr float kItemScaleSeconds = 0.04f;

// Stops the item's running actions first, so that a shrink still under way cannot pull against the
// way back. This ends other actions of the item as well.
void scaleItemTo(eng::ui::Widget* item, float scale) {
    item->stopAllActions();
    item->runAction(eng::ScaleTo::create(kItemScaleSeconds, scale));
}

// Null both when there is no child of that name and when the child is of another class, so callers
// must check the result.
template <class T>
T* childAs(const eng::ui::Widget* parent, const std::string& name) {
    return dynamic_cast<T*>(parent->getChildWidgetByName(name));
}
}  // namespace

eng::Ref* KelLayout::createInstance() { return create(); }

eng::ui::Widget* KelLayout::createCloneInstance() { return create(); }

// Of the members of this class only the rich text, its pieces and its size are copied; tabs,
// selection settings and touch routing are not. A model without rich text leaves that of this
// layout alone.
void KelLayout::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::Layout::copySpecialProperties(model);
    auto* layout = dynamic_cast<KelLayout*>(model);
    if (!layout || !layout->_richTextElement) return;
    _richTextVect = layout->_richTextVect;
    _defaultRichTextSize = layout->_defaultRichTextSize;
    // The old element has to go before its pointer is overwritten, or two texts would be drawn.
    if (_richTextElement) removeProtectedChild(_richTextElement);
    // The cast holds because KelRichText clones itself as a KelRichText.
    _richTextElement = dynamic_cast<KelRichText*>(layout->_richTextElement->clone());
    addProtectedChild(_richTextElement, 0);
}

bool KelLayout::init() { return eng::ui::Layout::init(); }

KelLayout::~KelLayout() {
    if (_customTouchRegistered) eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // Gives back the reference that showItemSelected took when it made the picture.
    eng::releaseAndNull(_itemSelectedImg);
}

// Only a fully loaded layout is autoreleased; a failed one is deleted here directly, so it must
// not be in the pool by then.
KelLayout* KelLayout::createWithTemplate(const char* fileName) {
    KelLayout* layout = new (std::nothrow) KelLayout();
    if (layout && layout->initWithTemplate(fileName)) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

KelLayout* KelLayout::createWithAnotherLayout(eng::ui::Layout* model) {
    if (!model) return nullptr;
    KelLayout* layout = create();
    if (layout) layout->copyFromTemplate(model);
    return layout;
}

// The template is loaded only after init has succeeded, since the copy writes into the initialised
// layout.
bool KelLayout::initWithTemplate(const char* fileName) { return KelLayout::init() && loadTemplate(fileName); }

// The template from the cache serves only as a model: this layout gets its properties and clones
// of its children. False, with nothing copied, when the template is null or its root is not a
// layout.
bool KelLayout::loadTemplate(const char* fileName) {
    auto* model = dynamic_cast<eng::ui::Layout*>(
        GameCacheManager::getInstance()->getLayoutTemplate(fileName, LAYOUT_TEMPLATE_BINARY));
    if (!model) return false;
    copyFromTemplate(model);
    return true;
}

void KelLayout::copyFromTemplate(eng::ui::Layout* model) {
    copyProperties(model);
    copyClonedWidgetChildren(model);
    // Comes after copyProperties so that the panel starts with touch off whatever the template
    // says; callers that need touches switch them on afterwards.
    setTouchEnabled(false);
    // The background picture sits at the centre of the copy whatever the template did.
    layoutBackGroundImage();
}

// ---- typed look-ups ----

KelButton* KelLayout::getKelButtonByName(const std::string& name) const { return childAs<KelButton>(this, name); }
KelCheckBox* KelLayout::getKelCheckBoxByName(const std::string& name) const { return childAs<KelCheckBox>(this, name); }
KelImageView* KelLayout::getKelImageViewByName(const std::string& name) const {
    return childAs<KelImageView>(this, name);
}
KelLabel* KelLayout::getKelLabelByName(const std::string& name) const { return childAs<KelLabel>(this, name); }
KelLabelBMFont* KelLayout::getKelLabelBMFontByName(const std::string& name) const {
    return childAs<KelLabelBMFont>(this, name);
}
KelTextField* KelLayout::getKelTextFieldByName(const std::string& name) const {
    return childAs<KelTextField>(this, name);
}
KelLabelAtlas* KelLayout::getKelLabelAtlasByName(const std::string& name) const {
    return childAs<KelLabelAtlas>(this, name);
}
KelLayout* KelLayout::getKelLayoutByName(const std::string& name) const { return childAs<KelLayout>(this, name); }
KelListView* KelLayout::getKelListViewByName(const std::string& name) const { return childAs<KelListView>(this, name); }
KelLoadingBar* KelLayout::getKelLoadingBarByName(const std::string& name) const {
    return childAs<KelLoadingBar>(this, name);
}
KelPageView* KelLayout::getKelPageViewByName(const std::string& name) const { return childAs<KelPageView>(this, name); }
KelScrollView* KelLayout::getKelScrollViewByName(const std::string& name) const {
    return childAs<KelScrollView>(this, name);
}
KelSlider* KelLayout::getKelSliderByName(const std::string& name) const { return childAs<KelSlider>(this, name); }

// ---- tabs ----

void KelLayout::addTabBtn(KelButton* button) {
    // A button added twice is kept once, so it gets no second entry in the tab loops.
    if (!button || _tabBtnArray.contains(button)) return;
    _tabBtnArray.pushBack(button);
    applyTabListener();
}

// Runs after each new button and after each new listener, so the two may be set in either order.
// Without a listener the buttons keep what they have.
void KelLayout::applyTabListener() {
    if (!_tabListener) return;
    for (KelButton* button : _tabBtnArray) button->setTouchDownListener(_tabListenerTarget, _tabListener);
}

bool KelLayout::onTabBtnTouched(KelButton* button) {
    if (!button || button == _selectedTabBtn) return false;
    // Must run while _selectedTabBtn still names the old tab. Tabs with touch off keep their look,
    // except the old selection, which is always unchecked. With A selected and C switched off, a
    // touch on B resets A, skips C and checks B.
    for (KelButton* tab : _tabBtnArray) {
        if (tab != button && (tab == _selectedTabBtn || tab->isTouchEnabled())) tab->setNormalState();
    }
    _selectedTabBtn = button;
    button->setCheckedState();
    return true;
}

// Unlike onTabBtnTouched this also resets tabs with touch off. With no selection left, the tab
// that was last selected can be chosen again.
void KelLayout::resertAllTabBtn() {
    for (KelButton* tab : _tabBtnArray) tab->setNormalState();
    _selectedTabBtn = nullptr;
}

// ---- list-cell feedback ----

void KelLayout::preDealWithItemTouch(int event, eng::ui::Widget* item) {
    switch (event) {
        case 0: showItemSelected(item); break;
        case 2:
            hideItemSelected(item);
            KelButton::playTouchDownSound(_touchDownSound);
            break;
        case 3: hideItemSelected(item); break;
        default: break;
    }
}

// The picture covers this layout and ignores item; tint and scale act on item and do nothing when
// it is null.
void KelLayout::showItemSelected(eng::ui::Widget* item) {
    switch (_itemSelectedType) {
        case KEL_ITEM_SELECTED_IMAGE:
            // Made at the first show and then reused. The file name is read only here, so it must
            // be set before that.
            if (!_itemSelectedImg) {
                _itemSelectedImg = KelImageView::create();
                // The extra reference keeps the picture alive between touches, when
                // removeFromParent has dropped the parent's.
                _itemSelectedImg->retain();
                _itemSelectedImg->setScale9Enabled(true);
                _itemSelectedImg->setCapInsets(eng::Rect(35, 35, 50, 50));
                _itemSelectedImg->loadTexture(_itemSelectedImgFileName);
                _itemSelectedImg->setAnchorPoint(eng::Vec2::ZERO);
            }
            // Set at each show, because the cell may have been resized since the last one.
            _itemSelectedImg->setSize(getContentSize());
            if (!_itemSelectedImg->getParent()) addChild(_itemSelectedImg, kItemSelectedImgZ);
            break;
        case KEL_ITEM_SELECTED_COLOR:
            if (item) item->setColor(_itemSelectedColor);
            break;
        case KEL_ITEM_SELECTED_SCALE:
            if (item) scaleItemTo(item, _itemSelectedTargetScale);
            break;
        default: break;
    }
}

// The way back leads to fixed values, white and scale 1.0, not to what the item had before the
// touch.
void KelLayout::hideItemSelected(eng::ui::Widget* item) {
    switch (_itemSelectedType) {
        case KEL_ITEM_SELECTED_IMAGE:
            if (_itemSelectedImg && _itemSelectedImg->getParent()) _itemSelectedImg->removeFromParent();
            break;
        case KEL_ITEM_SELECTED_COLOR:
            if (item) item->setColor(eng::Color3B::WHITE);
            break;
        case KEL_ITEM_SELECTED_SCALE:
            if (item) scaleItemTo(item, 1.0f);
            break;
        default: break;
    }
}

// ---- custom touch routing ----

void KelLayout::setCustomTouchEnabled(bool enabled) {
    _customTouchEnabled = enabled;
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    // A layout that is not running only remembers the wish; onEnter registers it later. The
    // registered flag prevents a second entry in the dispatcher.
    if (enabled && isRunning() && !_customTouchRegistered) {
        dispatcher->addStandardDelegate(this, kCustomTouchPriority);
        _customTouchRegistered = true;
    } else if (!enabled && _customTouchRegistered) {
        dispatcher->removeDelegate(this);
        _customTouchRegistered = false;
        releaseTouchedWidgets();
    }
}

void KelLayout::onEnter() {
    eng::ui::Layout::onEnter();
    if (_customTouchEnabled && !_customTouchRegistered) {
        eng::Director::getInstance()->getTouchDispatcher()->addStandardDelegate(this, kCustomTouchPriority);
        _customTouchRegistered = true;
    }
}

// _customTouchEnabled stays as it is, so onEnter registers the layout again when it comes back.
void KelLayout::onExit() {
    if (_customTouchRegistered) {
        eng::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        _customTouchRegistered = false;
    }
    releaseTouchedWidgets();
    eng::ui::Layout::onExit();
}

void KelLayout::releaseTouchedWidgets() {
    _touchedWidgets.clear();
    // -1 means that no touch is followed; onTouchesBegan takes ids from 0 up as a touch in
    // progress.
    _touchId = -1;
}

void KelLayout::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    // One finger at a time: while touch 0 is followed, a new touch 1 is ignored, and so is an
    // event that carries several touches.
    if (touches.size() != 1 || _touchId >= 0) return;
    std::vector<eng::ui::Widget*> takers;
    eng::ui::Widget::offerTouch(this, touches[0]->getLocation(), false, takers);
    // If no widget took the touch, _touchId stays -1 and the next touch is free to start.
    if (takers.empty()) return;
    for (eng::ui::Widget* widget : takers) _touchedWidgets.pushBack(widget);
    _touchId = touches[0]->getID();
}

void KelLayout::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.size() != 1 || touches[0]->getID() != _touchId) return;
    // Loops over a copy, because a handler may close the panel or switch routing off, which clears
    // _touchedWidgets during the loop.
    eng::RefVector<eng::ui::Widget> widgets = _touchedWidgets;
    for (eng::ui::Widget* widget : widgets) widget->onTouchMoved(touches[0]->getLocation());
}

void KelLayout::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    if (touches.size() != 1 || touches[0]->getID() != _touchId) return;
    // The widgets move to a local list and the state is reset before any handler runs. A handler
    // can then remove the panel or begin a new touch without disturbing this loop.
    eng::RefVector<eng::ui::Widget> widgets = std::move(_touchedWidgets);
    releaseTouchedWidgets();
    for (eng::ui::Widget* widget : widgets) widget->onTouchEnded(touches[0]->getLocation());
}

// Same order as onTouchesEnded, but the widgets are told of a cancel, not of an end.
void KelLayout::onTouchesCancelled(const std::vector<eng::Touch*>& touches) {
    if (touches.size() != 1 || touches[0]->getID() != _touchId) return;
    eng::RefVector<eng::ui::Widget> widgets = std::move(_touchedWidgets);
    releaseTouchedWidgets();
    for (eng::ui::Widget* widget : widgets) widget->onTouchCancelled(touches[0]->getLocation());
}

// ---- rich text ----

void KelLayout::setRichTextVect(const std::string& text) { _richTextVect = RichTextModel::parseMarkup(text); }

// The element is made on first use and refilled afterwards. Its size and position come from the
// layout's size at that first call: for a height of 60 it sits at the left edge at y 30, and a
// later resize does not move it here.
void KelLayout::setRichLabelText(const std::string& text) {
    if (!_richTextElement) {
        _richTextElement = KelRichText::create();
        _richTextElement->setSize(getContentSize());
        _richTextElement->setAnchorPoint(eng::Vec2(0, 0.5f));
        _richTextElement->setPosition(eng::Vec2(0, getContentSize().height / 2));
        addProtectedChild(_richTextElement, 0);
    }
    _richTextElement->removeAllElements();
    setRichTextVect(text);
    for (size_t i = 0; i < _richTextVect.size(); ++i) {
        const RichTextModel& piece = _richTextVect[i];
        // Each piece becomes one element numbered by its index, fully opaque. The font size is
        // read now, so setDefaultRichTextSize affects only texts set after it.
        _richTextElement->pushBackElement(eng::ui::RichElementText::create(
            static_cast<int>(i), piece.getColor(), 255, piece.getText(), "Helvetica-Bold",
            static_cast<float>(_defaultRichTextSize)));
    }
}

// ---- size ----

void KelLayout::setWidth(float width) {
    // An unchanged width skips setSize and the work that comes with it.
    if (width != getContentSize().width) setSize(eng::Size(width, getContentSize().height));
}

void KelLayout::setHeight(float height) {
    if (height != getContentSize().height) setSize(eng::Size(getContentSize().width, height));
}

void KelLayout::setClippingSize(const eng::Size& size) {
    setSize(size);
    setClippingEnabled(true);
}
