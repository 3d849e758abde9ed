#pragma once
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A rectangle of a texture shown as one picture. rect is in texture pixels with the origin at the
// texture's top-left; a trimmed frame keeps its untrimmed size and the offset of the trimmed
// rectangle's centre from the untrimmed centre (x right, y up). Points and pixels are the same.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                          const Size& originalSize);

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRect() const { return _rect; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

    ~SpriteFrame() override;

private:
    SpriteFrame() = default;
    Texture2D* _texture = nullptr;  // retained
    Rect _rect;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace eng
