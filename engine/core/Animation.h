#pragma once
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/core/SpriteFrame.h"

namespace eng {

// Frames shown one after another, each for the same delay, the whole run `loops` times.
class Animation : public Ref {
public:
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                                             unsigned int loops = 1);

    const RefVector<SpriteFrame>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delay; }
    unsigned int getLoops() const { return _loops; }
    // Shows the frame the sprite had before once the animation ends or is stopped.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    // frames x delay x loops
    float getDuration() const;

private:
    Animation() = default;
    RefVector<SpriteFrame> _frames;
    float _delay = 0.0f;
    unsigned int _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace eng
