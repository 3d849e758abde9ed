/*
 * Turns elapsed time into a frame index and sets that frame on a sprite. Both update() and
 * progressTo() lead to show(), which touches the sprite only when the index changes. Starting
 * remembers the sprite's current frame so that stop() can put it back if the animation asks for
 * it.
 */
#include "engine/core/Animate.h"

#include <cmath>

#include "engine/core/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
    if (!animation) return nullptr;
    auto* animate = new (std::nothrow) Animate();
    if (!animate) return nullptr;
    animate->initWithDuration(animation->getDuration());
    setRetained(animate->_animation, animation);
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    releaseAndNull(_originalFrame);
    releaseAndNull(_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    setRetained(_originalFrame, sprite ? sprite->getSpriteFrame() : nullptr);
    // No index matches -1, so the first show() after a start sets a frame even if it is frame 0.
    _shown = -1;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _animation->getRestoreOriginalFrame() && _originalFrame) sprite->setSpriteFrame(_originalFrame);
    releaseAndNull(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) { progressTo(static_cast<double>(t) * _duration); }

void Animate::progressTo(double time) {
    size_t count = _animation->getFrames().size();
    double delay = _animation->getDelayPerUnit();
    if (count == 0) return;
    // At or past the end the last frame is used, as the remainder there would wrap to frame 0.
    // With 3 frames of 0.1 s in two loops, 0.45 s leaves 0.15 s within the loop, which is frame 1.
    size_t index = count - 1;
    if (delay > 0.0 && time + FINISH_TOLERANCE < _duration) {
        double loopLength = delay * count;
        double inLoop = std::fmod(time + FINISH_TOLERANCE, loopLength);
        index = std::min(count - 1, static_cast<size_t>(inLoop / delay));
    }
    show(index);
}

void Animate::show(size_t index) {
    if (static_cast<long>(index) == _shown) return;
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) return;
    _shown = static_cast<long>(index);
    sprite->setSpriteFrame(_animation->getFrames().at(index));
}

}  // namespace eng
