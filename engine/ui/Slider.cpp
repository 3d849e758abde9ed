/*
 * Draws a bar, a progress part and a ball, and turns touches into a whole percentage. Both touch
 * handlers pass the point to percentFromPoint(), which stores the value through setPercent() and
 * then tells the listener. layoutParts() derives the placement of the parts from the content size
 * and _percent alone, so it can be repeated at will after either changes. The choice among the
 * three ball pictures is separate and follows the press state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace eng::ui {

bool Slider::init() {
    if (!Widget::init()) return false;
    _touchEnabled = true;
    _bar = ImageRenderer::create();
    _progress = ImageRenderer::create();
    _ballNormal = ImageRenderer::create();
    _ballPressed = ImageRenderer::create();
    _ballDisabled = ImageRenderer::create();
    addProtectedChild(_bar, -3);
    addProtectedChild(_progress, -2);
    for (ImageRenderer* ball : {_ballNormal, _ballPressed, _ballDisabled}) addProtectedChild(ball, -1);
    // Comes last because it switches all three balls, which must exist by then.
    onPressStateChanged();
    return true;
}

void Slider::loadBarTexture(const std::string& name, const std::string& folder) {
    _bar->setImage(name, folder);
    setContentSizeFromContent(_bar->getImageSize());
    layoutParts();
}

void Slider::loadProgressBarTexture(const std::string& name, const std::string& folder) {
    _progress->setImage(name, folder);
    layoutParts();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  const std::string& folder) {
    _ballNormal->setImage(normal, folder);
    _ballPressed->setImage(pressed, folder);
    _ballDisabled->setImage(disabled, folder);
    layoutParts();
    // Which ball shows depends on which pictures are present, so new pictures call for a new
    // choice.
    onPressStateChanged();
}

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, 100);
    layoutParts();
}

void Slider::onSizeChanged() { layoutParts(); }

// At 25 percent of a slider 200 wide, the progress part is 50 wide and the ball's centre sits at x
// = 50. At 0 and 100 percent the centre lies on the edge, so half the ball reaches outside the
// widget.
void Slider::layoutParts() {
    const Size& size = getContentSize();
    float fraction = _percent / 100.0f;
    _bar->setAnchorPoint(Vec2::ZERO);
    _bar->setPosition(Vec2::ZERO);
    _bar->setContentSize(size);
    _progress->setAnchorPoint(Vec2::ZERO);
    _progress->setPosition(Vec2::ZERO);
    _progress->setVisibleFraction(fraction, false);
    _progress->setContentSize(Size(size.width * fraction, size.height));
    for (ImageRenderer* ball : {_ballNormal, _ballPressed, _ballDisabled}) {
        ball->setAnchorPoint(Vec2(0.5f, 0.5f));
        ball->setContentSize(ball->getImageSize());
        ball->setPosition(Vec2(size.width * fraction, size.height / 2));
    }
}

// Exactly one ball is visible: disabled needs _bright off and pressed needs it on, and a state
// without a picture of its own falls back to the normal ball.
void Slider::onPressStateChanged() {
    if (!_ballNormal) return;
    bool disabled = !_bright && _ballDisabled->hasImage();
    bool pressed = _bright && _highlighted && _ballPressed->hasImage();
    _ballDisabled->setVisible(disabled);
    _ballPressed->setVisible(pressed);
    _ballNormal->setVisible(!disabled && !pressed);
}

void Slider::percentFromPoint(const Vec2& worldPoint) {
    float width = getContentSize().width;
    if (width <= 0) return;
    // The cast drops the fraction: x = 99 on a width of 200 is 49.5 and becomes 49. Points past
    // either end are held at 0 or 100.
    int percent = std::clamp(static_cast<int>(convertToNodeSpace(worldPoint).x / width * 100.0f), 0, 100);
    // Moves within the same whole percent stop here, so the listener is not called again for them.
    if (percent == _percent) return;
    setPercent(percent);
    if (_percentListener) _percentListener(this, _percent);
}

bool Slider::onTouchBegan(const Vec2& worldPoint) {
    if (!Widget::onTouchBegan(worldPoint)) return false;
    percentFromPoint(worldPoint);
    return true;
}

void Slider::onTouchMoved(const Vec2& worldPoint) {
    Widget::onTouchMoved(worldPoint);
    percentFromPoint(worldPoint);
}

Widget* Slider::createCloneInstance() { return Slider::create(); }

// The listener is not carried over, so a clone starts without one.
void Slider::copySpecialProperties(Widget* model) {
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider) return;
    _bar->copyFrom(slider->_bar);
    _progress->copyFrom(slider->_progress);
    _ballNormal->copyFrom(slider->_ballNormal);
    _ballPressed->copyFrom(slider->_ballPressed);
    _ballDisabled->copyFrom(slider->_ballDisabled);
    _percent = slider->_percent;
    layoutParts();
}

}  // namespace eng::ui
