/*
 * Builds autoreleased frames that describe a rectangle of a texture and keep that texture retained
 * until they are destroyed. Without trimming data the offset is zero and the original size is the
 * rectangle's own.
 */
#include "engine/core/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, const Vec2& offset,
                                            const Size& originalSize) {
    // No texture means no frame, so callers must expect null.
    if (!texture) return nullptr;
    auto* frame = new (std::nothrow) SpriteFrame();
    if (!frame) return nullptr;
    setRetained(frame->_texture, texture);
    frame->_rect = rect;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() { releaseAndNull(_texture); }

}  // namespace eng
