/*
 * Shows a percentage by sizing one image child to the filled share of the widget. Each setter
 * stores its value or passes it to _bar and then calls layoutBar, which works out anchor,
 * position, cut and width afresh. init must have created _bar before any of them is called.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace eng::ui {

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    _bar = ImageRenderer::create();
    addProtectedChild(_bar, -1);
    return true;
}

void LoadingBar::loadTexture(const std::string& name, const std::string& folder) {
    _bar->setImage(name, folder);
    setContentSizeFromContent(_bar->getImageSize());
    layoutBar();
}

void LoadingBar::setDirection(LoadingBarDirection direction) {
    _direction = direction;
    layoutBar();
}

void LoadingBar::setPercent(float percent) {
    // Clamped so that the fraction in layoutBar stays within 0 to 1; 130 is stored as 100.
    _percent = std::clamp(percent, 0.0f, 100.0f);
    layoutBar();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    _bar->setScale9Enabled(enabled);
    layoutBar();
}

void LoadingBar::onSizeChanged() { layoutBar(); }

void LoadingBar::layoutBar() {
    const Size& size = getContentSize();
    const bool fromRight = _direction == LoadingBarDirection::Right;
    float fraction = _percent / 100.0f;
    // Anchoring at the side the bar fills from keeps that edge still. At 25 percent of a width of
    // 200 the bar is 50 wide, covering 0 to 50 from the left or 150 to 200 from the right.
    _bar->setAnchorPoint(Vec2(fromRight ? 1.0f : 0.0f, 0.0f));
    _bar->setPosition(Vec2(fromRight ? size.width : 0.0f, 0.0f));
    // A nine-patch keeps its ends at any width; a plain picture shows only its filled part.
    _bar->setVisibleFraction(_bar->isScale9Enabled() ? 1.0f : fraction, fromRight);
    _bar->setContentSize(Size(size.width * fraction, size.height));
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (!bar) return;
    // The fields are set directly, not through the setters, so that a single layoutBar serves them
    // all.
    _bar->copyFrom(bar->_bar);
    _direction = bar->_direction;
    _percent = bar->_percent;
    layoutBar();
}

}  // namespace eng::ui
