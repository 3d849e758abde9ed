/*
 * Clips by nesting: the stencil is made first because the clipping node takes it at creation, and
 * what is to be clipped goes into that inner node through addClippingNodeChild.
 */
#include "UI/KelClippingNode.h"

bool KelClippingNode::init() {
    if (!eng::Node::init()) return false;
    _stencil = eng::Node::create();
    _stencil->setAnchorPoint(eng::Vec2::ZERO);
    _clippingNode = eng::ClippingNode::create(_stencil);
    if (!_clippingNode) return false;
    addProtectedChild(_clippingNode, 0);
    return true;
}

void KelClippingNode::removeAllChildrenWithCleanup(bool cleanup) {
    _clippingNode->removeAllChildrenWithCleanup(cleanup);
    // Clears the children added straight to this node; the clipping node, being a protected child,
    // is not among them.
    eng::Node::removeAllChildrenWithCleanup(cleanup);
}

// The stencil is its content box: a rectangle from its position to position + size.
void KelClippingNode::setStencilSize(const eng::Size& size) { _stencil->setContentSize(size); }

void KelClippingNode::setStencilPosition(const eng::Vec2& position) { _stencil->setPosition(position); }

void KelClippingNode::addClippingNodeChild(eng::Node* node) {
    if (node) _clippingNode->addChild(node);
}
