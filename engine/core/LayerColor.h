#pragma once
#include "engine/core/Layer.h"

namespace eng {

// A layer filled with one colour; its opacity is the colour's alpha. Full screen unless sized.
class LayerColor : public Layer {
public:
    ENG_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Painter& painter, const AffineTransform& transform) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
