/*
 * Turns an image name into a texture and a pixel rectangle, then draws that rectangle as one quad
 * or as nine. setImage stores the texture, its source rectangle and its size; draw combines them
 * with the nine-patch and visible-share settings and sends each piece through drawTexturedRect.
 * Picture rectangles count y down from the top while node rectangles count it up from the bottom,
 * so the drawing code has to flip rows.
 */
#include "engine/ui/ImageRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ShaderProgram.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace eng::ui {

bool ImageRenderer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ZERO);
    return true;
}

ImageRenderer::~ImageRenderer() { releaseAndNull(_texture); }

// Sheet frames are asked first, so a frame wins over a file of the same name. When the result is
// null, pixelRect keeps whatever the caller put in it.
Texture2D* ImageRenderer::findImage(const std::string& name, const std::string& folder, Rect& pixelRect) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        pixelRect = frame->getRect();
        return frame->getTexture();
    }
    FileUtils* files = FileUtils::getInstance();
    // The two parts are joined as they are, so folder must bring its own trailing slash: "ui/" and
    // "a.png" give "ui/a.png". If that file does not exist, the bare name is tried.
    std::string path = !folder.empty() && files->isFileExist(folder + name) ? folder + name : name;
    Texture2D* texture = TextureCache::getInstance()->addImage(path);
    if (texture) pixelRect = Rect(0, 0, texture->getPixelsWide(), texture->getPixelsHigh());
    return texture;
}

bool ImageRenderer::setImage(const std::string& name, const std::string& folder) {
    // Stored before the lookup, so getImageName still reports the requested name when nothing was
    // found and hasImage is false.
    _imageName = name;
    Rect rect;
    Texture2D* texture = name.empty() ? nullptr : findImage(name, folder, rect);
    setRetained(_texture, texture);
    _sourceRect = texture ? rect : Rect::ZERO;
    // One picture pixel counts as one point here. Without a texture the size falls to zero, so
    // nothing of the previous picture lingers.
    _imageSize = _sourceRect.size;
    return texture != nullptr;
}

void ImageRenderer::setVisibleFraction(float fraction, bool fromRight) {
    _visibleFraction = std::clamp(fraction, 0.0f, 1.0f);
    _visibleFromRight = fromRight;
}

Rect ImageRenderer::getEffectiveCapInsets() const {
    if (_capInsets.size.width > 0 || _capInsets.size.height > 0 || _capInsets.origin != Vec2::ZERO) {
        return _capInsets;
    }
    // Whole pixels, so the nine pieces meet without a seam.
    const float w = std::floor(_imageSize.width / 3), h = std::floor(_imageSize.height / 3);
    // For a 100 x 50 picture w is 33 and h is 16, which gives Rect(33, 16, 34, 18): the middle
    // takes the pixels left over by rounding down.
    return Rect(w, h, _imageSize.width - 2 * w, _imageSize.height - 2 * h);
}

void ImageRenderer::copyFrom(const ImageRenderer* other) {
    _imageName = other->_imageName;
    // The texture is shared, not duplicated. Content size, position and visibility are not copied,
    // so the caller sets those itself.
    setRetained(_texture, other->_texture);
    _sourceRect = other->_sourceRect;
    _imageSize = other->_imageSize;
    _scale9 = other->_scale9;
    _capInsets = other->_capInsets;
    _visibleFraction = other->_visibleFraction;
    _visibleFromRight = other->_visibleFromRight;
    setShaderProgram(other->getShaderProgram());
}

void ImageRenderer::drawTexturedRect(Painter& painter, const AffineTransform& transform, Texture2D* texture,
                                     const Rect& dest, const Rect& src, const Color4B& color, ShaderEffect effect) {
    // Nine-patches often have empty pieces, for example a middle column squeezed to nothing; these
    // are dropped here so that callers need not test for them.
    if (dest.size.width <= 0 || dest.size.height <= 0 || src.size.width <= 0 || src.size.height <= 0) return;
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    const float u0 = src.getMinX() / tw, u1 = src.getMaxX() / tw;
    const float vTop = src.getMinY() / th, vBottom = src.getMaxY() / th;
    Vertex corners[4];
    const Vec2 points[4] = {Vec2(dest.getMinX(), dest.getMinY()), Vec2(dest.getMaxX(), dest.getMinY()),
                            Vec2(dest.getMaxX(), dest.getMaxY()), Vec2(dest.getMinX(), dest.getMaxY())};
    const float us[4] = {u0, u1, u1, u0};
    // The corners run bottom left, bottom right, top right, top left. The first two have the lower
    // node y and so take the bottom row of the picture; swapping the values would draw it upside
    // down.
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = transform.apply(points[i]);
        corners[i].u = us[i];
        corners[i].v = vs[i];
        corners[i].color = color;
    }
    painter.drawQuad(texture, corners, effect, BlendMode::Alpha);
}

void ImageRenderer::draw(Painter& painter, const AffineTransform& transform) {
    if (!_texture || getDisplayedOpacity() == 0) return;
    const Size& size = getContentSize();
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const ShaderEffect effect = getShaderProgram() ? getShaderProgram()->getEffect() : ShaderEffect::Default;
    if (!_scale9) {
        Rect src = _sourceRect;
        // With a 200 pixel wide source and a fraction of 0.25, cut is 150 and 50 pixels remain;
        // from the right, the source also starts 150 pixels later. The quad still fills the whole
        // content size, so the owner must narrow the content width to keep the picture's scale.
        float cut = src.size.width * (1.0f - _visibleFraction);
        src.size.width -= cut;
        if (_visibleFromRight) src.origin.x += cut;
        drawTexturedRect(painter, transform, _texture, Rect(Vec2::ZERO, size), src, color, effect);
        return;
    }
    // Nine pieces: columns left / middle / right, rows top / middle / bottom of the picture.
    const Rect insets = getEffectiveCapInsets();
    float left = insets.getMinX(), right = _imageSize.width - insets.getMaxX();
    float top = insets.getMinY(), bottom = _imageSize.height - insets.getMaxY();
    // Narrower than both ends: the ends shrink together.
    float sx = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    float sy = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    // Offsets within the picture. The origin of _sourceRect is added in the loop, because the
    // picture may sit anywhere in a sheet.
    const float srcX[3] = {0, left, insets.getMaxX()};
    const float srcW[3] = {left, insets.size.width, right};
    const float srcY[3] = {0, top, insets.getMaxY()};
    const float srcH[3] = {top, insets.size.height, bottom};
    // Ends of 20 and 20 in a width of 100 give 20, 60, 20. In a width of 30, sx is 0.75 and the
    // columns become 15, 0, 15. The max keeps rounding from making the middle negative.
    const float dstW[3] = {left * sx, std::max(0.0f, size.width - (left + right) * sx), right * sx};
    const float dstH[3] = {top * sy, std::max(0.0f, size.height - (top + bottom) * sy), bottom * sy};
    // Rows are listed from the top of the picture, but node y grows upwards, so y starts at the
    // full height and drops by each row's height before drawing.
    float y = size.height;
    for (int row = 0; row < 3; ++row) {
        y -= dstH[row];
        float x = 0;
        for (int col = 0; col < 3; ++col) {
            Rect src(_sourceRect.origin.x + srcX[col], _sourceRect.origin.y + srcY[row], srcW[col], srcH[row]);
            drawTexturedRect(painter, transform, _texture, Rect(x, y, dstW[col], dstH[row]), src, color, effect);
            x += dstW[col];
        }
    }
}

}  // namespace eng::ui
