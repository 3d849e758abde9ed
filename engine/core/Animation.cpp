/*
 * Builds a frame list with its delay and loop count and derives the running time from them.
 */
#include "engine/core/Animation.h"

namespace eng {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned int loops) {
    auto* animation = new (std::nothrow) Animation();
    if (!animation) return nullptr;
    for (SpriteFrame* frame : frames)
        if (frame) animation->_frames.pushBack(frame);
    animation->_delay = delayPerFrame;
    animation->_loops = loops;
    animation->autorelease();
    return animation;
}

// Null frames were left out and take no time: three entries, one of them null, at 0.1 s for two
// loops last 0.4 s.
float Animation::getDuration() const {
    return static_cast<float>(static_cast<double>(_delay) * _frames.size() * _loops);
}

}  // namespace eng
