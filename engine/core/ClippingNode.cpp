/*
 * Draws its children through a clip worked out from the stencil's box. The stencil is held apart
 * from the children, so enter, exit and cleanup are passed on to it by hand. visit() then draws
 * the children once inside the box or, when inverted, four times through the bands around it.
 */
#include "engine/core/ClippingNode.h"

#include "engine/render/Painter.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    if (node) node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() { releaseAndNull(_stencil); }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    // With the node already running, onEnter() will not come again for a new stencil, so the swap
    // makes the exit and enter calls itself.
    if (_stencil && isRunning()) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    setRetained(_stencil, stencil);
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (_stencil) _stencil->cleanup();
}

void ClippingNode::visit(Painter& painter, const AffineTransform& parentTransform) {
    if (!_visible) return;
    if (!_stencil) {
        Node::visit(painter, parentTransform);
        return;
    }
    // Used for the hole only; Node::visit() is given the parent transform.
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    const Size& size = _stencil->getContentSize();
    Rect hole = (transform * _stencil->getNodeToParentTransform())
                    .applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
    if (!_inverted) {
        painter.pushClip(hole);
        Node::visit(painter, parentTransform);
        painter.popClip();
        return;
    }
    // Everything but the hole: the four bands around it, each drawn through its own clip.
    const float far = 1.0e6f;
    // For a hole at (10, 20) sized 30 by 40, left and right cover y from 20 to 60 only, so the
    // bands do not overlap and nothing is drawn twice at one spot.
    const Rect bands[4] = {
        Rect(-far, -far, 2 * far, hole.getMinY() + far),                   // below
        Rect(-far, hole.getMaxY(), 2 * far, far - hole.getMaxY()),         // above
        Rect(-far, hole.getMinY(), hole.getMinX() + far, hole.size.height),  // left
        Rect(hole.getMaxX(), hole.getMinY(), far - hole.getMaxX(), hole.size.height),  // right
    };
    for (const Rect& band : bands) {
        painter.pushClip(band);
        Node::visit(painter, parentTransform);
        painter.popClip();
    }
}

}  // namespace eng
