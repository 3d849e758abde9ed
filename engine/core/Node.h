#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Action;
class ActionManager;
class Painter;
class ShaderProgram;
class Touch;

// The element of the scene graph. Coordinates are points with the origin at the bottom-left and y up;
// rotation is in degrees, clockwise. A node's own space has its origin at the bottom-left corner of
// its content box; position places its anchor point (a fraction of the content size) in the
// parent's space. Children are kept ordered by local z-order, then by the order they were added (or
// last reordered); those below z-order 0 are drawn before the node itself, the others after it.
// Protected children are a node's own drawing parts (a widget's pictures and labels): drawn, placed
// and put on stage like children, in the same z-order, but apart from the child list, so that no
// removal of children, look-up or copy of the tree reaches them.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ENG_CREATE_FUNC(Node)
    virtual bool init() { return true; }

    // --- children
    // The one overridable form; the others call it (a subclass that overrides it adds
    // `using Node::addChild;` to keep them visible). Adding a node that has a parent does nothing.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);
    void addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG); }
    void addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In drawing order once sortAllChildren() has run (visit() sorts when something changed).
    const RefVector<Node>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    // cleanup = true also stops the removed node's actions and schedules (and its children's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    virtual void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();

    // Held (retained) until the node goes or removeProtectedChild; a node with a parent is refused.
    void addProtectedChild(Node* child, int localZOrder);
    void removeProtectedChild(Node* child, bool cleanup = true);
    const RefVector<Node>& getProtectedChildren() const { return _protectedChildren; }

    // Setting it on a child is the same as the parent's reorderChild.
    void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return _localZOrder; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }

    // --- geometry
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    // When set, position places the bottom-left corner instead of the anchor (the anchor stays the
    // pivot of scale and rotation). Scenes and layers ignore the anchor this way.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    void setScale(float scaleX, float scaleY);
    // The x scale; meant for nodes scaled uniformly.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    // --- colour and opacity. Displayed values are the node's own ones, multiplied by the parent's
    // displayed ones when the parent cascades (off by default; layers and some kinds turn it on).
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- user data: a plain pointer (not owned) and a retained object
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }
    void setUserObject(Ref* object) { setRetained(_userObject, object); }
    Ref* getUserObject() const { return _userObject; }

    // How textured content is coloured; null is the default program.
    void setShaderProgram(ShaderProgram* program);
    ShaderProgram* getShaderProgram() const { return _shaderProgram; }

    // --- life on stage. onEnter resumes the node's schedules and actions, onExit pauses them;
    // cleanup() stops them for good (removal with cleanup, scene end). Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- space conversions
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content box in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    // --- schedules (on the director's scheduler, with this node as the target)
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Called every frame after scheduleUpdate(), with the scaled dt.
    virtual void update(float dt) {}
    void schedule(SchedulerFunc func, float interval, unsigned int repeat, float delay, const std::string& key);
    void schedule(SchedulerFunc func, float interval, const std::string& key) {
        schedule(std::move(func), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
    }
    void scheduleOnce(SchedulerFunc func, float delay, const std::string& key) {
        schedule(std::move(func), 0.0f, 0, delay, key);
    }
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- actions (on the director's action manager)
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's schedules and actions (not its children's).
    void pause();
    void resume();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }

    // --- drawing: visit() draws the subtree through the painter, draw() the node itself. Invisible
    // nodes skip their whole subtree. transform maps node space to design space. Drawing must not
    // change the graph.
    virtual void visit(Painter& painter, const AffineTransform& parentTransform);
    virtual void draw(Painter& painter, const AffineTransform& transform) {}

    ~Node() override;

protected:
    Node();

    Vec2 _position;
    Vec2 _anchorPoint;
    Vec2 _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor;
    Color3B _displayedColor;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

private:
    void insertChild(RefVector<Node>& list, Node* child, int localZOrder);
    void attachChild(Node* child);
    void detachChild(RefVector<Node>& list, Node* child, bool cleanup);
    // Children and protected children together, retained, for calls that may change either list.
    RefVector<Node> allChildren() const;
    // What this node passes down to a child: its displayed value when it cascades, else full.
    uint8_t cascadedOpacity() const { return _cascadeOpacity ? _displayedOpacity : 255; }
    Color3B cascadedColor() const { return _cascadeColor ? _displayedColor : Color3B::WHITE; }

    int _localZOrder = 0;
    unsigned long _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    Node* _parent = nullptr;  // not retained: the parent holds the child
    RefVector<Node> _children;
    RefVector<Node> _protectedChildren;
    bool _reorderDirty = false;
    bool _running = false;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;

    void* _userData = nullptr;
    Ref* _userObject = nullptr;
    ShaderProgram* _shaderProgram = nullptr;
    Scheduler* _scheduler = nullptr;          // retained
    ActionManager* _actionManager = nullptr;  // retained
};

}  // namespace eng
