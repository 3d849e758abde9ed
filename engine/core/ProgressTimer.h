#pragma once
#include "engine/core/Sprite.h"

namespace eng {

// A radial ring over a sprite's picture: the part swept clockwise from twelve o'clock through
// percentage / 100 of a turn is shown (counter-clockwise when reversed). Colour and opacity set on
// the timer reach the sprite as well; the timer draws with its own displayed values.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void draw(Painter& painter, const AffineTransform& transform) override;
    ~ProgressTimer() override;

protected:
    ProgressTimer();

private:
    Sprite* _sprite = nullptr;  // retained, not a child
    float _percentage = 0.0f;
    bool _reverse = false;
};

}  // namespace eng
