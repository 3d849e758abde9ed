/*
 * Keeps the scene tree and carries placement, colour, stage events and drawing through it. Adding
 * a child inserts it in a list, links it to its parent, hands down opacity and colour, and enters
 * it if the parent is running; removal undoes this in reverse. Setters for geometry and z-order
 * mostly mark work as due: the matrix is rebuilt when next asked for, and the lists are sorted at
 * the next visit(). Opacity and colour are instead pushed down at once. Schedules and actions live
 * in the shared scheduler and action manager, keyed by the node, which pauses them while it is off
 * stage.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/ShaderProgram.h"
#include "engine/input/Touch.h"

namespace eng {

namespace {
// One counter serves every node, so a later arrival has a higher number whichever parent or list
// it joins.
unsigned long nextOrderOfArrival() {
    static unsigned long counter = 0;
    return ++counter;
}
constexpr float kDegreesToRadians = 0.017453292519943295f;
}  // namespace

Node::Node() {
    Director* director = Director::getInstance();
    _scheduler = director->getScheduler();
    _actionManager = director->getActionManager();
    // Held for the node's whole life, because the destructor still calls both to drop what is
    // registered under this node.
    _scheduler->retain();
    _actionManager->retain();
}

Node::~Node() {
    // The scheduled callbacks capture a bare pointer to this node, so they have to go before the
    // object does.
    _scheduler->unscheduleAllForTarget(this);
    _actionManager->removeAllActionsFromTarget(this);
    // A child that someone else retains outlives this node. Its parent pointer is not retained, so
    // it is cleared here, before the lists let go, or it would dangle.
    for (Node* child : _children) child->_parent = nullptr;
    for (Node* child : _protectedChildren) child->_parent = nullptr;
    _children.clear();
    _protectedChildren.clear();
    releaseAndNull(_userObject);
    releaseAndNull(_shaderProgram);
    _scheduler->release();
    _actionManager->release();
}

// --- children

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A node has at most one parent, so a child must be removed before it can move elsewhere.
    if (!child || child == this || child->_parent) return;
    child->_tag = tag;
    insertChild(_children, child, localZOrder);
    attachChild(child);
}

void Node::addProtectedChild(Node* child, int localZOrder) {
    if (!child || child == this || child->_parent) return;
    insertChild(_protectedChildren, child, localZOrder);
    attachChild(child);
}

void Node::removeProtectedChild(Node* child, bool cleanup) {
    // The parent test alone would not do: an ordinary child has the same parent but is not in this
    // list.
    if (child && child->_parent == this && _protectedChildren.contains(child))
        detachChild(_protectedChildren, child, cleanup);
}

// Runs after insertChild(), so the child is already listed when its onEnter() looks at the tree.
// Parent and displayed values are set first for the same reason.
void Node::attachChild(Node* child) {
    child->_parent = this;
    child->updateDisplayedOpacity(cascadedOpacity());
    child->updateDisplayedColor(cascadedColor());
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    // Tested before the name is written, so a child that already has a parent keeps its old name.
    if (!child || child->_parent) return;
    child->_name = name;
    addChild(child, localZOrder, child->_tag);
}

// Appends without regard to z-order; the dirty flag makes the next sortAllChildren() put the child
// in its place.
void Node::insertChild(RefVector<Node>& list, Node* child, int localZOrder) {
    _reorderDirty = true;
    list.pushBack(child);
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
}

// With duplicate tags the first in the current list order wins, and sorting can change which one
// that is.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

void Node::detachChild(RefVector<Node>& list, Node* child, bool cleanup) {
    // Kept alive through onExit() and cleanup(), which may run arbitrary code.
    child->retain();
    // The exit calls and cleanup() run while the child is still linked and listed, so its
    // overrides can still reach the parent.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_parent = nullptr;
    list.eraseObject(child);
    child->release();
}

// A drawing part is not a child: removing children leaves it where it is.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this || !_children.contains(child)) return;
    detachChild(_children, child, cleanup);
}

// A tag that is not found gives null, which removeChild() ignores.
void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Each removal may remove others (an onExit that removes a sibling): work from a copy and skip
    // those already gone.
    RefVector<Node> children = _children;
    for (Node* child : children)
        if (child->_parent == this) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// The new arrival number puts the child last among its equals even when the z-order stays the
// same. With A and B at z-order 0 and arrivals 1 and 2, reordering A to 0 gives it 3, and it is
// then drawn after B.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    _reorderDirty = true;
    child->_orderOfArrival = nextOrderOfArrival();
    child->_localZOrder = localZOrder;
}

void Node::setLocalZOrder(int localZOrder) {
    // Without a parent there is nothing to sort; the value is kept, and the addChild() form that
    // takes only a node uses it.
    if (_parent)
        _parent->reorderChild(this, localZOrder);
    else
        _localZOrder = localZOrder;
}

void Node::sortAllChildren() {
    if (!_reorderDirty) return;
    // Arrival numbers break ties, so the result does not depend on the sort being stable.
    auto order = [](Node* a, Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    };
    _children.sort(order);
    _protectedChildren.sort(order);
    _reorderDirty = false;
}

RefVector<Node> Node::allChildren() const {
    RefVector<Node> all = _children;
    for (Node* child : _protectedChildren) all.pushBack(child);
    return all;
}

// --- geometry

void Node::setPosition(const Vec2& position) {
    _position = position;
    _transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    // The anchor is also kept in points, so this and setContentSize() must both refresh it. Size
    // 200 by 100 with anchor (0.5, 0.5) gives (100, 50).
    _anchorPointInPoints = {_contentSize.width * anchor.x, _contentSize.height * anchor.y};
    _transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    _transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    if (size == _contentSize) return;
    _contentSize = size;
    _anchorPointInPoints = {size.width * _anchorPoint.x, size.height * _anchorPoint.y};
    _transformDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    _transformDirty = true;
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    _rotation = degrees;
    _transformDirty = true;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cached matrix is good until a setter marks it dirty, so code that changes position,
    // scale, rotation or anchor fields directly must set the flag too.
    if (!_transformDirty) return _transform;
    float x = _position.x;
    float y = _position.y;
    // Moves the pivot so that the unscaled, unrotated box has its bottom-left corner at the
    // position. Position (10, 20) with anchor offset (100, 50) puts the pivot at (110, 70); at
    // scale 1 the x translation is 110 - 100 = 10, and at scale 2 it is 110 - 200 = -90, as the
    // box grows around the pivot.
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }
    float cosine = 1.0f;
    float sine = 0.0f;
    if (_rotation != 0.0f) {
        float radians = _rotation * kDegreesToRadians;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // translate(position) * rotate(clockwise) * scale * translate(-anchor)
    float a = _scaleX * cosine;
    // The minus sign makes positive angles clockwise with y up: at 90 degrees the point (1, 0)
    // goes to (0, -1).
    float b = -_scaleX * sine;
    float c = _scaleY * sine;
    float d = _scaleY * cosine;
    float ax = _anchorPointInPoints.x;
    float ay = _anchorPointInPoints.y;
    // The last two terms are chosen so that the anchor point itself lands exactly on (x, y),
    // whatever the scale and rotation.
    _transform = {a, b, c, d, x - (a * ax + c * ay), y - (b * ax + d * ay)};
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so a point passes through this node's matrix first
    // and the root's last.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// --- colour and opacity

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(_parent ? _parent->cascadedOpacity() : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent ? _parent->cascadedColor() : Color3B::WHITE);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as an int, so it cannot overflow, and the division rounds down: 128
    // under a parent at 128 gives 16384 / 255 = 64.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // Children of a node that does not cascade depend on nothing above them, so the walk stops
    // here.
    if (!_cascadeOpacity) return;
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = {static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                       static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                       static_cast<uint8_t>(_realColor.b * parentColor.b / 255)};
    if (!_cascadeColor) return;
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    for (Node* child : _protectedChildren) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // Switching off passes full opacity, which returns the children to their own values. The
    // children are called directly because updateDisplayedOpacity() on this node would stop early
    // once the flag is off.
    uint8_t passed = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) child->updateDisplayedOpacity(passed);
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    Color3B passed = enabled ? _displayedColor : Color3B::WHITE;
    for (Node* child : _children) child->updateDisplayedColor(passed);
    for (Node* child : _protectedChildren) child->updateDisplayedColor(passed);
}

void Node::setShaderProgram(ShaderProgram* program) { setRetained(_shaderProgram, program); }

// --- life on stage

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their onEnter() calls is entered
    // by attachChild(). The copied list does not hold that newcomer, and the running test skips a
    // child that was removed and added again meanwhile.
    _running = true;
    resume();
    RefVector<Node> children = allChildren();
    for (Node* child : children)
        if (child->_parent == this && !child->_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node> children = allChildren();
    for (Node* child : children)
        if (child->_parent == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children = allChildren();
    for (Node* child : children)
        if (child->_parent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a node added during their onExit() is not entered on a
    // parent that is leaving.
    _running = false;
    RefVector<Node> children = allChildren();
    for (Node* child : children)
        if (child->_parent == this && child->_running) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    RefVector<Node> children = allChildren();
    // There is no parent test here, unlike in the enter and exit loops: a child removed by a
    // sibling's cleanup() is still cleaned up.
    for (Node* child : children) child->cleanup();
}

// --- schedules

// The node is retained around each call, so a callback may remove (and so release) its own node.
void Node::scheduleUpdateWithPriority(int priority) {
    // Off stage the update is registered as paused, and onEnter() starts it through resume().
    // schedule() and runAction() do the same.
    _scheduler->scheduleUpdate(this, priority, !_running, [this](float dt) {
        retain();
        update(dt);
        release();
    });
}

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }

void Node::schedule(SchedulerFunc func, float interval, unsigned int repeat, float delay, const std::string& key) {
    _scheduler->schedule(
        [this, func = std::move(func)](float dt) {
            retain();
            func(dt);
            release();
        },
        this, interval, repeat, delay, !_running, key);
}

void Node::unschedule(const std::string& key) { _scheduler->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return _scheduler->isScheduled(key, const_cast<Node*>(this)); }

void Node::unscheduleAllCallbacks() { _scheduler->unscheduleAllForTarget(this); }

// --- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { _actionManager->removeAction(action); }
void Node::stopActionByTag(int tag) { _actionManager->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return _actionManager->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return _actionManager->getNumberOfRunningActionsInTarget(this); }

// Leaves the running state alone, and does not last across a return to the stage, since onEnter()
// resumes.
void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// --- drawing

void Node::visit(Painter& painter, const AffineTransform& parentTransform) {
    if (!_visible) return;
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    // Has to come before the merge, which relies on both lists being in order.
    sortAllChildren();
    // Children and drawing parts merged by z-order; at equal z-order the parts go first (under).
    const auto& items = _children.items();
    const auto& parts = _protectedChildren.items();
    size_t i = 0, p = 0;
    bool drawn = false;
    // The node draws itself just before the first item at z-order 0 or above. With parts at -1 and
    // 0 and children at -1 and 2, the order is part -1, child -1, the node, part 0, child 2.
    while (i < items.size() || p < parts.size()) {
        bool takePart = p < parts.size() && (i == items.size() || parts[p]->_localZOrder <= items[i]->_localZOrder);
        Node* next = takePart ? parts[p] : items[i];
        if (!drawn && next->_localZOrder >= 0) {
            draw(painter, transform);
            drawn = true;
        }
        next->visit(painter, transform);
        if (takePart) ++p; else ++i;
    }
    // Reached when there are no items, or all of them lie below z-order 0.
    if (!drawn) draw(painter, transform);
}

}  // namespace eng
