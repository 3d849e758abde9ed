/*
 * Shows a texture rectangle as a tinted quad. The create functions and setters all end in
 * setTextureRect(), which fixes the rectangle, offset and content size together; draw() later
 * derives the corners from these, transforms them and passes them to the painter. A sprite frame
 * supplies texture and geometry at once and is remembered until a texture is set directly.
 */
#include "engine/core/Sprite.h"

#include "engine/core/ShaderProgram.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/render/MediaLog.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() {
    releaseAndNull(_frame);
    releaseAndNull(_texture);
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = create();
    if (!sprite) return nullptr;
    // Set directly because setTexture() would first select the whole texture; a new sprite has no
    // frame to let go.
    setRetained(sprite->_texture, texture);
    sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(name);
    return sprite;
}

void Sprite::setTexture(Texture2D* texture) {
    // The new texture is retained before the frame is released, as that frame may be holding it
    // too.
    setRetained(_texture, texture);
    releaseAndNull(_frame);
    // Stays empty for a null texture, which also resets the content size.
    Rect whole;
    if (texture) whole = Rect(0.0f, 0.0f, texture->getPixelsWide(), texture->getPixelsHigh());
    setTextureRect(whole);
}

void Sprite::setTexture(const std::string& file) {
    // The cache logs a missing or damaged file.
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, Vec2::ZERO, rect.size); }

// Changes geometry only: the texture and the remembered frame stay as they are.
void Sprite::setTextureRect(const Rect& rect, const Vec2& offset, const Size& untrimmedSize) {
    _rect = rect;
    _offset = offset;
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Null leaves the current picture in place, unlike setTexture(), where null clears it.
    if (!frame) return;
    setRetained(_frame, frame);
    setRetained(_texture, frame->getTexture());
    setTextureRect(frame->getRect(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        mediaLog("sprite frame \"%s\" not found", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

ShaderEffect Sprite::effect() const {
    ShaderProgram* program = getShaderProgram();
    return program ? program->getEffect() : ShaderEffect::Default;
}

// For a 100 by 80 box, a 60 by 40 rectangle and offset (5, -10), x runs from 20 + 5 = 25 to 85 and
// y from 20 - 10 = 10 to 50.
void Sprite::quadCorners(Vertex corners[4]) const {
    // The trimmed rectangle sits in the untrimmed box, its centre moved by the offset.
    float x0 = (_contentSize.width - _rect.size.width) / 2.0f + _offset.x;
    float y0 = (_contentSize.height - _rect.size.height) / 2.0f + _offset.y;
    float x1 = x0 + _rect.size.width;
    float y1 = y0 + _rect.size.height;
    // Pixel coordinates are divided by the texture size to give the 0 to 1 range; the 1 avoids a
    // division by zero without a texture.
    float texW = _texture ? static_cast<float>(_texture->getPixelsWide()) : 1.0f;
    float texH = _texture ? static_cast<float>(_texture->getPixelsHigh()) : 1.0f;
    float left = _rect.getMinX() / texW, right = _rect.getMaxX() / texW;
    float top = _rect.getMinY() / texH, bottom = _rect.getMaxY() / texH;
    // Flipping exchanges texture coordinates only, so the corner positions and their order stay
    // the same.
    if (_flippedX) std::swap(left, right);
    if (_flippedY) std::swap(top, bottom);
    // Node y points up but texture v points down, so the lower corners take the rectangle's bottom
    // edge.
    corners[0].position = {x0, y0};
    corners[0].u = left;
    corners[0].v = bottom;
    corners[1].position = {x1, y0};
    corners[1].u = right;
    corners[1].v = bottom;
    corners[2].position = {x1, y1};
    corners[2].u = right;
    corners[2].v = top;
    corners[3].position = {x0, y1};
    corners[3].u = left;
    corners[3].v = top;
}

void Sprite::draw(Painter& painter, const AffineTransform& transform) {
    // Tests the texture rectangle rather than the content size, since the rectangle is what gets
    // drawn.
    if (!_texture || _displayedOpacity == 0 || _rect.size.width <= 0.0f || _rect.size.height <= 0.0f) return;
    Vertex corners[4];
    quadCorners(corners);
    Color4B color(_displayedColor, _displayedOpacity);
    for (Vertex& corner : corners) {
        corner.position = transform.apply(corner.position);
        corner.color = color;
    }
    painter.drawQuad(_texture, corners, effect(), _blend);
}

}  // namespace eng
