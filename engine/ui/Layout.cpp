/*
 * Draws a panel's solid colour, places its background picture and clips its contents on request.
 * The picture is a protected child that draws itself; draw paints just the colour, and visit wraps
 * the base traversal in a clip rectangle. A new picture, a nine-patch switch, a size change and a
 * copy each end in layoutBackGroundImage, which places the picture again.
 */
#include "engine/ui/Layout.h"

namespace eng::ui {

namespace {
// Below any child widget, whatever z-order the layout file gives it.
constexpr int kBackGroundImageZ = -1000000;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    _backGroundImage = ImageRenderer::create();
    _backGroundImage->setVisible(false);
    addProtectedChild(_backGroundImage, kBackGroundImageZ);
    return true;
}

void Layout::setBackGroundImage(const std::string& name, const std::string& folder) {
    _backGroundImage->setImage(name, folder);
    // A name that finds nothing hides the picture, just as the empty name does.
    _backGroundImage->setVisible(_backGroundImage->hasImage());
    layoutBackGroundImage();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    _backGroundImage->setScale9Enabled(enabled);
    layoutBackGroundImage();
}

void Layout::setBackGroundColorType(LayoutBackGroundColorType type) { _colorType = type; }
void Layout::setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
void Layout::setBackGroundColorOpacity(uint8_t opacity) { _backGroundColorOpacity = opacity; }

void Layout::onSizeChanged() { layoutBackGroundImage(); }

void Layout::layoutBackGroundImage() {
    const Size& size = getContentSize();
    // The renderer's init sets its anchor to the corner, so centring needs this one. A plain
    // picture keeps its own size and may stick out of a smaller panel.
    _backGroundImage->setAnchorPoint(Vec2(0.5f, 0.5f));
    _backGroundImage->setPosition(Vec2(size.width / 2, size.height / 2));
    _backGroundImage->setContentSize(_backGroundImage->isScale9Enabled() ? size : _backGroundImage->getImageSize());
}

Rect Layout::getClippingRect(const AffineTransform& transform) const {
    const Size& size = getContentSize();
    Vec2 a = transform.apply(Vec2::ZERO);
    Vec2 b = transform.apply(Vec2(size.width, size.height));
    // A negative scale swaps the corners: with x scaled by -1, a width of 100 maps to 0 and -100,
    // and min and max turn that into minX -100 and width 100.
    float minX = std::min(a.x, b.x), minY = std::min(a.y, b.y);
    return Rect(minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY);
}

void Layout::draw(Painter& painter, const AffineTransform& transform) {
    if (_colorType != LayoutBackGroundColorType::Solid) return;
    const Size& size = getContentSize();
    // The two opacities multiply: 128 and 128 give 16384 / 255, cut to 64. The product is formed
    // as an int before it is narrowed to a byte.
    Color4B color(_backGroundColor, static_cast<uint8_t>(_backGroundColorOpacity * getDisplayedOpacity() / 255));
    if (color.a == 0) return;
    Vertex corners[4];
    const Vec2 points[4] = {Vec2(0, 0), Vec2(size.width, 0), Vec2(size.width, size.height), Vec2(0, size.height)};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = transform.apply(points[i]);
        corners[i].color = color;
    }
    painter.drawQuad(nullptr, corners, ShaderEffect::Default, BlendMode::Alpha);
}

void Layout::visit(Painter& painter, const AffineTransform& parentTransform) {
    if (!_clippingEnabled || !isVisible()) {
        Widget::visit(painter, parentTransform);
        return;
    }
    // The clip needs the panel's full transform, while the base visit takes the parent's. Each
    // pushClip must meet its popClip, so no return may slip in between.
    painter.pushClip(getClippingRect(parentTransform * getNodeToParentTransform()));
    Widget::visit(painter, parentTransform);
    painter.popClip();
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    _backGroundImage->copyFrom(layout->_backGroundImage);
    // copyFrom leaves visibility alone, so it is derived again from the copied image.
    _backGroundImage->setVisible(_backGroundImage->hasImage());
    _colorType = layout->_colorType;
    _backGroundColor = layout->_backGroundColor;
    _backGroundColorOpacity = layout->_backGroundColorOpacity;
    _clippingEnabled = layout->_clippingEnabled;
    layoutBackGroundImage();
}

}  // namespace eng::ui
