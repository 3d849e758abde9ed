/*
 * Builds a check box from five centred pictures: three backgrounds and two crosses above them.
 * onPressStateChanged turns the bright, highlighted and selected flags into what is visible. A tap
 * arrives in onTouchEnded, which flips the state through setSelectedState and then tells the
 * listener.
 */
#include "engine/ui/CheckBox.h"

namespace eng::ui {

bool CheckBox::init() {
    if (!Widget::init()) return false;
    _touchEnabled = true;
    _box = ImageRenderer::create();
    _boxSelected = ImageRenderer::create();
    _cross = ImageRenderer::create();
    _boxDisabled = ImageRenderer::create();
    _crossDisabled = ImageRenderer::create();
    addProtectedChild(_box, -2);
    addProtectedChild(_boxSelected, -2);
    addProtectedChild(_boxDisabled, -2);
    addProtectedChild(_cross, -1);
    addProtectedChild(_crossDisabled, -1);
    onPressStateChanged();
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& crossDisabled, const std::string& folder) {
    _box->setImage(backGround, folder);
    _boxSelected->setImage(backGroundSelected, folder);
    _cross->setImage(cross, folder);
    _boxDisabled->setImage(backGroundDisabled, folder);
    _crossDisabled->setImage(crossDisabled, folder);
    setContentSizeFromContent(_box->getImageSize());
    // Called directly, so new pictures are laid out even when the size stays the same.
    onSizeChanged();
    onPressStateChanged();
}

// Does not call the listener, so a change made from code goes unreported.
void CheckBox::setSelectedState(bool selected) {
    _selected = selected;
    onPressStateChanged();
}

void CheckBox::onTouchEnded(const Vec2& worldPoint) {
    // Read before the base class handles the release, so the decision rests on the highlight as it
    // was when the touch ended.
    bool tapped = _highlighted;
    Widget::onTouchEnded(worldPoint);
    if (!tapped) return;
    setSelectedState(!_selected);
    // The state has already changed here, so getSelectedState inside the listener agrees with the
    // argument.
    if (_selectListener) _selectListener(this, _selected);
}

void CheckBox::onSizeChanged() {
    const Size& size = getContentSize();
    for (ImageRenderer* part : {_box, _boxSelected, _cross, _boxDisabled, _crossDisabled}) {
        part->setAnchorPoint(Vec2(0.5f, 0.5f));
        part->setPosition(Vec2(size.width / 2, size.height / 2));
        part->setContentSize(size);
    }
}

void CheckBox::onPressStateChanged() {
    if (!_box) return;
    bool disabled = !_bright;
    // The normal background gives way to the highlighted one only if that has a picture; without
    // one, a press changes nothing visible.
    _box->setVisible(!disabled && !(_highlighted && _boxSelected->hasImage()));
    _boxSelected->setVisible(!disabled && _highlighted && _boxSelected->hasImage());
    _boxDisabled->setVisible(disabled);
    _cross->setVisible(_selected && !disabled);
    _crossDisabled->setVisible(_selected && disabled);
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* model) {
    auto* box = dynamic_cast<CheckBox*>(model);
    if (!box) return;
    _box->copyFrom(box->_box);
    _boxSelected->copyFrom(box->_boxSelected);
    _cross->copyFrom(box->_cross);
    _boxDisabled->copyFrom(box->_boxDisabled);
    _crossDisabled->copyFrom(box->_crossDisabled);
    // The listener is not copied along with the state.
    _selected = box->_selected;
}

}  // namespace eng::ui
