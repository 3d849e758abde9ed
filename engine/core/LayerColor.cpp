/*
 * Draws a single-coloured rectangle the size of the content box. Both create() forms and init()
 * end in initWithColor(), which splits the colour into node colour and opacity, so draw() works
 * from the displayed values and follows later changes or a cascading parent.
 */
#include "engine/core/LayerColor.h"

#include "engine/core/Director.h"
#include "engine/render/Painter.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call avoids virtual dispatch back into LayerColor::init(), which would recurse
    // without end. It also sets the window size, so the requested size has to be set after it.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Painter& painter, const AffineTransform& transform) {
    if (_displayedOpacity == 0 || _contentSize.width <= 0.0f || _contentSize.height <= 0.0f) return;
    Color4B color(_displayedColor, _displayedOpacity);
    float w = _contentSize.width;
    float h = _contentSize.height;
    Vertex corners[4];
    // The corners run bottom-left, bottom-right, top-right, top-left, already in design space.
    corners[0].position = transform.apply({0.0f, 0.0f});
    corners[1].position = transform.apply({w, 0.0f});
    corners[2].position = transform.apply({w, h});
    corners[3].position = transform.apply({0.0f, h});
    for (Vertex& corner : corners) corner.color = color;
    painter.drawQuad(nullptr, corners, ShaderEffect::Default, BlendMode::Alpha);
}

}  // namespace eng
