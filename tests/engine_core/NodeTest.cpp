/*
 * Checks the node tree: child order, lookup, coordinate conversion, colour cascade and the stage
 * lifecycle. Probe nodes write an event name plus their tag into the fixture's log, so one string
 * list shows both which nodes were reached and in what order. Drawing tests call visit directly on
 * a tree without a scene, while lifecycle tests run a scene through the director, because nodes
 * enter the stage only under a running parent.
 */
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

using coretest::CoreTest;
using coretest::RecordingPainter;

// Writes its tag into a shared log when drawn and when it enters or leaves the stage.
class Probe : public eng::Node {
public:
    // The tag doubles as the number in the log entries, so it should be unique within a test.
    static Probe* create(std::vector<std::string>* log, int tag) {
        auto* probe = new Probe();
        probe->_log = log;
        probe->setTag(tag);
        probe->autorelease();
        return probe;
    }
    void draw(eng::Painter&, const eng::AffineTransform&) override { note("draw"); }
    // The note comes before the base call, which passes the event on to the children; that puts a
    // parent ahead of its children in the log.
    void onEnter() override {
        note("enter");
        eng::Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("finish");
        eng::Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        note("exit");
        eng::Node::onExit();
        // Runs after the base call, when this node's own children have already left the stage.
        if (onExitHook) onExitHook();
    }
    void cleanup() override {
        note("cleanup");
        eng::Node::cleanup();
    }
    std::function<void()> onExitHook;

private:
    void note(const char* what) { _log->push_back(std::string(what) + std::to_string(getTag())); }
    std::vector<std::string>* _log = nullptr;
};

std::vector<int> tagsOf(const eng::Node* parent) {
    std::vector<int> tags;
    for (eng::Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

TEST_F(CoreTest, ChildrenSortByZOrderThenInsertionAndDrawAroundTheParent) {
    RecordingPainter painter;
    auto* parent = Probe::create(&log, 0);
    parent->addChild(Probe::create(&log, 1), 2);
    parent->addChild(Probe::create(&log, 2), -1);
    parent->addChild(Probe::create(&log, 3), 2);
    parent->addChild(Probe::create(&log, 4), 0);
    parent->addChild(Probe::create(&log, 5), -1);
    parent->visit(painter, eng::AffineTransform::IDENTITY);
    // Children with a negative z-order are drawn before the parent, the others after it. Equal
    // values keep the order of adding: 2 before 5, and 1 before 3.
    EXPECT_EQ(log, (std::vector<std::string>{"draw2", "draw5", "draw0", "draw4", "draw1", "draw3"}));

    // A reordered child goes behind the others of its new z-order, even its old one.
    parent->reorderChild(parent->getChildByTag(1), 2);
    // Node 2 moves from -1 to 0 and lands after node 4, which was already there.
    parent->getChildByTag(2)->setLocalZOrder(0);
    // The list is read directly below, without a visit, so the new order has to be applied first.
    parent->sortAllChildren();
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 2, 3, 1}));

    // Invisible nodes hide their subtree.
    log.clear();
    parent->getChildByTag(4)->setVisible(false);
    // Added under the hidden node 4, so neither draw4 nor draw9 may appear. Node 2 now has z-order
    // 0 and is drawn after the parent.
    parent->getChildByTag(4)->addChild(Probe::create(&log, 9));
    parent->visit(painter, eng::AffineTransform::IDENTITY);
    EXPECT_EQ(log, (std::vector<std::string>{"draw5", "draw0", "draw2", "draw3", "draw1"}));
}

TEST_F(CoreTest, TagsNamesAndRemoval) {
    auto* parent = eng::Node::create();
    auto* a = eng::Node::create();
    auto* b = eng::Node::create();
    parent->addChild(a, 0, 7);
    parent->addChild(b, 0, "bee");
    EXPECT_EQ(parent->getChildByTag(7), a);
    EXPECT_EQ(parent->getChildByName("bee"), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->addChild(a);  // already has a parent: ignored
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    // No frame has drained the pool, so it still holds a and b, and both pointers can be used
    // after removal.
    parent->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    b->removeFromParent();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CoreTest, SpaceConversionsFollowPositionAnchorScaleAndRotation) {
    auto* parent = eng::Node::create();
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    auto* child = eng::Node::create();
    child->setContentSize(eng::Size(40.0f, 20.0f));
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.0f, 10.0f);
    child->setRotation(90.0f);  // clockwise
    parent->addChild(child);

    // The child's anchor sits on its position; its right edge points down after the turn.
    eng::Vec2 anchor = child->convertToWorldSpace({20.0f, 10.0f});
    EXPECT_NEAR(anchor.x, 120.0f, 1e-4);
    EXPECT_NEAR(anchor.y, 70.0f, 1e-4);
    // This variant measures from the anchor. (20, 0) turns clockwise to (0, -20), doubles to (0,
    // -40) and ends at (120, 70 - 40).
    eng::Vec2 rightMid = child->convertToWorldSpaceAR({20.0f, 0.0f});
    EXPECT_NEAR(rightMid.x, 120.0f, 1e-4);
    EXPECT_NEAR(rightMid.y, 30.0f, 1e-4);
    // The way back measures from the node's corner, not the anchor, so the same point reads (40,
    // 10) instead of (20, 0).
    eng::Vec2 back = child->convertToNodeSpace({120.0f, 30.0f});
    EXPECT_NEAR(back.x, 40.0f, 1e-4);
    EXPECT_NEAR(back.y, 10.0f, 1e-4);

    // The turned box is centred on (10, 10), so x runs from 0 to 20 and y from -10 to 30. The
    // parent's scale plays no part.
    eng::Rect box = child->getBoundingBox();  // in the parent's space: 20 wide, 40 high now
    EXPECT_NEAR(box.origin.x, 0.0f, 1e-4);
    EXPECT_NEAR(box.origin.y, -10.0f, 1e-4);
    EXPECT_NEAR(box.size.width, 20.0f, 1e-4);
    EXPECT_NEAR(box.size.height, 40.0f, 1e-4);

    // Layers ignore the anchor for position: their corner sits on the position.
    auto* layer = eng::Layer::create();
    layer->setPosition(5.0f, 6.0f);
    eng::Vec2 corner = layer->convertToWorldSpace(eng::Vec2::ZERO);
    EXPECT_FLOAT_EQ(corner.x, 5.0f);
    EXPECT_FLOAT_EQ(corner.y, 6.0f);
}

TEST_F(CoreTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    auto* parent = eng::Node::create();
    auto* child = eng::Node::create();
    auto* grandchild = eng::Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    // Cascading is off by default, so the parent's opacity does not reach the child.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);

    parent->setCascadeOpacityEnabled(true);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);        // 128 * 128 / 255
    // The flag works one level at a time: the child shows 64 but passes nothing on, as its own
    // flag is off.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade

    parent->setCascadeColorEnabled(true);
    parent->setColor(eng::Color3B(255, 0, 128));
    child->setColor(eng::Color3B(128, 255, 255));
    // Each channel is multiplied and divided by 255: 255 * 128, 0 * 255 and 128 * 255 give 128, 0
    // and 128. The child's own colour stays as it was set.
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(128, 0, 128));
    EXPECT_EQ(child->getColor(), eng::Color3B(128, 255, 255));

    // A child added later picks up the cascaded values at once.
    auto* late = eng::Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(CoreTest, LayerColorDrawsItsColourOverItsContentBox) {
    RecordingPainter painter;
    auto* layer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 153), 100.0f, 50.0f);
    layer->setPosition(10.0f, 20.0f);
    layer->visit(painter, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(painter.quads.size(), 1u);
    // Corners 0 and 2 are opposite: the layer's position, then the position plus its 100 x 50
    // size. The layer's opacity is the alpha of the colour it was made with.
    EXPECT_EQ(painter.quads[0].corners[0].position, eng::Vec2(10.0f, 20.0f));
    EXPECT_EQ(painter.quads[0].corners[2].position, eng::Vec2(110.0f, 70.0f));
    EXPECT_EQ(painter.quads[0].corners[0].color, eng::Color4B(0, 0, 0, 153));
    EXPECT_EQ(layer->getOpacity(), 153);
}

TEST_F(CoreTest, StageLifecycleReachesChildrenAddedAndRemovedOnStage) {
    auto* scene = eng::Scene::create();
    auto* a = Probe::create(&log, 1);
    a->addChild(Probe::create(&log, 2));
    scene->addChild(a);
    director()->runWithScene(scene);
    EXPECT_TRUE(log.empty()) << "the scene starts with the next frame";
    frame(0.016f);
    // Entering is a full pass over the tree before the finish pass starts, so no node finishes
    // while another has yet to enter.
    EXPECT_EQ(log, (std::vector<std::string>{"enter1", "enter2", "finish1", "finish2"}));
    EXPECT_TRUE(a->isRunning());

    log.clear();
    // The scene is already running, so a newcomer gets both events inside addChild without waiting
    // for a frame.
    scene->addChild(Probe::create(&log, 3));
    EXPECT_EQ(log, (std::vector<std::string>{"enter3", "finish3"}));

    log.clear();
    // The whole subtree leaves the stage before any of it is cleaned up. The earlier frame drained
    // the pool, so the scene held the last reference to a, which is not used after this.
    a->removeFromParentAndCleanup(true);
    EXPECT_EQ(log, (std::vector<std::string>{"exit1", "exit2", "cleanup1", "cleanup2"}));
}

TEST_F(CoreTest, AChildRemovedWhileItsParentIteratesIsLeftOutSafely) {
    auto* scene = eng::Scene::create();
    director()->runWithScene(scene);
    frame(0.016f);
    auto* a = Probe::create(&log, 1);
    auto* b = Probe::create(&log, 2);
    auto* c = Probe::create(&log, 3);
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // Leaving the stage, a takes its sibling b with it while the scene is walking its children.
    a->onExitHook = [b] { b->removeFromParent(); };
    log.clear();
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // b is removed in the middle of a's exit, so its two entries fall between exit1 and cleanup1.
    // The walk then goes on to c and does not visit b a second time.
    EXPECT_EQ(log, (std::vector<std::string>{"exit1", "exit2", "cleanup2", "cleanup1", "exit3", "cleanup3"}));
    frame(0.016f);  // everything is released here; the sanitizers watch for a double release
}

}  // namespace
