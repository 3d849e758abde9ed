#pragma once
#include "engine/core/Action.h"
#include "engine/core/Animation.h"

namespace eng {

// Plays an animation on a sprite: frame i shows from i x delay on (within each loop), the last frame
// stays at the end. On a target that is not a sprite, or with no frames, it only lasts its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return _animation; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void progressTo(double time) override;
    ~Animate() override;

private:
    void show(size_t index);

    Animation* _animation = nullptr;     // retained
    SpriteFrame* _originalFrame = nullptr;  // retained while running
    long _shown = -1;
};

}  // namespace eng
