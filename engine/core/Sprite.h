#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/SpriteFrame.h"
#include "engine/render/Painter.h"

namespace eng {

// A picture: a texture rectangle drawn over the content box, tinted by the displayed colour and
// opacity and coloured by the node's shader program. A missing file or frame gives an empty sprite
// (no texture, size zero) and one log line, never null, so callers can go on placing it.
class Sprite : public Node {
public:
    ENG_CREATE_FUNC(Sprite)
    // A file name goes through the texture cache and the search paths.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Shows the whole texture (null: nothing).
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }
    // Shows a rectangle of the texture (pixels, origin top-left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, const Vec2& offset, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }

    void setSpriteFrame(SpriteFrame* frame);
    // By name from the sprite-frame cache; an unknown name logs and leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return _frame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == _frame; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendMode(BlendMode mode) { _blend = mode; }
    BlendMode getBlendMode() const { return _blend; }

    void draw(Painter& painter, const AffineTransform& transform) override;

    ~Sprite() override;

protected:
    Sprite();
    // The quad's corners in node space and their texture coordinates (bottom-left first).
    void quadCorners(Vertex corners[4]) const;
    ShaderEffect effect() const;

    Texture2D* _texture = nullptr;  // retained
    SpriteFrame* _frame = nullptr;  // retained; the frame shown, if any
    Rect _rect;
    Vec2 _offset;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendMode _blend = BlendMode::Alpha;
};

}  // namespace eng
