#pragma once
#include "engine/core/ClippingNode.h"

// A clipping node whose stencil is a filled rectangle from (0, 0) to the stencil size; the tutorial
// guide cuts the hole of its dark mask with it (inverted).
class KelClippingNode : public eng::Node {
public:
    ENG_CREATE_FUNC(KelClippingNode)
    bool init() override;

    void setStencilSize(const eng::Size& size);
    void setStencilPosition(const eng::Vec2& position);
    void setInverted(bool inverted) { _clippingNode->setInverted(inverted); }
    void setAlphaThreshold(float threshold) { _clippingNode->setAlphaThreshold(threshold); }
    void setClippingNodeAnchorPoint(const eng::Vec2& anchor) { _clippingNode->setAnchorPoint(anchor); }
    void addClippingNodeChild(eng::Node* node);
    eng::ClippingNode* getClippingNode() const { return _clippingNode; }
    eng::Node* getStencil() const { return _stencil; }
    // What it holds is what the clipping node holds: the clipping node itself stays.
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    KelClippingNode() = default;

    eng::ClippingNode* _clippingNode = nullptr;  // a protected child
    eng::Node* _stencil = nullptr;               // held by the clipping node
};
