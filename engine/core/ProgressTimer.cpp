/*
 * Draws a swept part of a sprite's picture as a fan of triangles around the centre of the content
 * box. setSprite() takes over the sprite's size, colour and opacity; draw() turns the percentage
 * into an outline along the box's edge and maps it onto the sprite's texture rectangle. The
 * sprite's own draw() is not called here: it only supplies texture, rectangle, blend mode and a
 * fallback shader program.
 */
#include "engine/core/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ShaderProgram.h"
#include "engine/render/Painter.h"

namespace eng {

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

ProgressTimer::~ProgressTimer() { releaseAndNull(_sprite); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    if (!timer) return nullptr;
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    setRetained(_sprite, sprite);
    if (!sprite) {
        setContentSize(Size::ZERO);
        return;
    }
    setContentSize(sprite->getContentSize());
    // The Node versions are called directly because the overrides would write the same values back
    // to the sprite.
    Node::setColor(sprite->getColor());
    Node::setOpacity(sprite->getOpacity());
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::min(100.0f, std::max(0.0f, percentage)); }

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

void ProgressTimer::draw(Painter& painter, const AffineTransform& transform) {
    Texture2D* texture = _sprite ? _sprite->getTexture() : nullptr;
    float w = _contentSize.width;
    float h = _contentSize.height;
    if (!texture || _percentage <= 0.0f || _displayedOpacity == 0 || w <= 0.0f || h <= 0.0f) return;

    // The outline from twelve o'clock clockwise to the sweep's end, in node space.
    const float pi = 3.14159265358979f;
    float sweep = _percentage / 100.0f * 2.0f * pi;
    float cx = w / 2.0f, cy = h / 2.0f;
    // Angles run clockwise from the top, hence atan2(x, y). For a 100 by 100 box the corners lie
    // at 45, 135, 225 and 315 degrees.
    float cornerAngle = std::atan2(cx, cy);
    const float cornerAngles[4] = {cornerAngle, pi - cornerAngle, pi + cornerAngle, 2.0f * pi - cornerAngle};
    const Vec2 corners[4] = {{w, h}, {w, 0.0f}, {0.0f, 0.0f}, {0.0f, h}};
    std::vector<Vec2> outline{{cx, h}};
    for (int i = 0; i < 4; ++i)
        if (cornerAngles[i] < sweep) outline.push_back(corners[i]);
    float dx = std::sin(sweep), dy = std::cos(sweep);
    // The nearer of the side and the top or bottom edge stops the ray; the 1e30 stands in where
    // the ray runs parallel to an edge and would divide by zero. At 25 percent of a 100 by 100 box
    // the end is (100, 50), after (50, 100) and (100, 100).
    float reach = std::min(std::fabs(dx) > 1e-6f ? cx / std::fabs(dx) : 1e30f,
                           std::fabs(dy) > 1e-6f ? cy / std::fabs(dy) : 1e30f);
    outline.push_back({cx + dx * reach, cy + dy * reach});
    // Mirroring happens before texture coordinates are taken, so the sweep changes direction but
    // the picture does not flip.
    if (_reverse)
        for (Vec2& p : outline) p.x = w - p.x;

    const Rect& rect = _sprite->getTextureRect();
    float texW = static_cast<float>(texture->getPixelsWide());
    float texH = static_cast<float>(texture->getPixelsHigh());
    Color4B color(_displayedColor, _displayedOpacity);
    if (color.a == 0) return;
    auto vertexAt = [&](const Vec2& p) {
        Vertex vertex;
        vertex.position = transform.apply(p);
        vertex.u = (rect.getMinX() + p.x / w * rect.size.width) / texW;
        // Node y points up and texture v down, hence h - p.y.
        vertex.v = (rect.getMinY() + (h - p.y) / h * rect.size.height) / texH;
        vertex.color = color;
        return vertex;
    };
    std::vector<Vertex> triangles;
    Vertex centre = vertexAt({cx, cy});
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        triangles.push_back(centre);
        triangles.push_back(vertexAt(outline[i]));
        triangles.push_back(vertexAt(outline[i + 1]));
    }
    ShaderProgram* program = getShaderProgram() ? getShaderProgram() : _sprite->getShaderProgram();
    painter.drawTriangles(texture, triangles.data(), static_cast<int>(triangles.size()),
                          program ? program->getEffect() : ShaderEffect::Default, _sprite->getBlendMode());
}

}  // namespace eng
