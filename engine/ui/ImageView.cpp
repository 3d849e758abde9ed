/*
 * Shows a picture through one ImageRenderer child that is kept at the widget's own size.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

bool ImageView::init() {
    if (!Widget::init()) return false;
    _renderer = ImageRenderer::create();
    addProtectedChild(_renderer, -1);
    return true;
}

void ImageView::loadTexture(const std::string& name, const std::string& folder) {
    _renderer->setImage(name, folder);
    setContentSizeFromContent(_renderer->getImageSize());
    // The renderer follows whatever content size the widget ends up with, which need not be the
    // picture's own.
    onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled) {
    _renderer->setScale9Enabled(enabled);
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets) { _renderer->setCapInsets(insets); }

void ImageView::onSizeChanged() {
    const Size& size = getContentSize();
    _renderer->setContentSize(size);
    _renderer->setPosition(Vec2::ZERO);
    _renderer->setAnchorPoint(Vec2::ZERO);
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
    // A model of another type leaves the renderer as it is.
    if (auto* image = dynamic_cast<ImageView*>(model)) _renderer->copyFrom(image->_renderer);
}

}  // namespace eng::ui
