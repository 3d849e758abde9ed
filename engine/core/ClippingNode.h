#pragma once
#include "engine/core/Node.h"

namespace eng {

// Shows its children only inside the stencil's rectangle: the stencil node's content box,
// transformed to design space (its axis-aligned bounds when rotated); the stencil itself is not
// drawn. Inverted, the children show everywhere except there. Stencils are rectangles here, so the
// alpha threshold is kept for callers but changes nothing. Without a stencil nothing is clipped.
class ClippingNode : public Node {
public:
    ENG_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);

    // The stencil lives in this node's space and takes part in its stage life.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void visit(Painter& painter, const AffineTransform& parentTransform) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    ~ClippingNode() override;

protected:
    ClippingNode() = default;

private:
    Node* _stencil = nullptr;  // retained
    bool _inverted = false;
    float _alphaThreshold = 1.0f;
};

}  // namespace eng
