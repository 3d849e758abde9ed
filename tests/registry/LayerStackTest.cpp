/*
 * Checks the stack of screens that the registry keeps over the running scene: draw order, touch
 * priority, the dark mask below the top layer, and the delivery of ticks and notifications. The
 * fixture starts a scene, and its layers write what they receive into a shared list, so tests can
 * compare order as well as count. Time passes only when a test runs a frame by hand, which makes
 * the fades and the one-second ticks exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Scenes/GameBaseLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/TablePackage.h"

namespace {

// Points at the list of the current fixture. It has to be set before a layer receives a tick or a
// notification.
std::vector<std::string>* g_events = nullptr;

// A screen that writes down its ticks and notifications.
class RecordingLayer : public GameBaseLayer {
public:
    static RecordingLayer* create(const std::string& name) {
        RecordingLayer* layer = new RecordingLayer();
        layer->_name = name;
        // If init fails the layer was not yet handed to the autorelease pool and must be deleted
        // here. After autorelease, it lives on only if something retains it, as a parent node
        // does.
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    void refresh1s() override { g_events->push_back(_name + " tick"); }
    void onNotify(int code, eng::Ref*) override { g_events->push_back(_name + " " + std::to_string(code)); }

private:
    std::string _name;
};

class LayerStackTest : public pmtest::TablePackageTest {
protected:
    void SetUp() override {
        TablePackageTest::SetUp();
        g_events = &_events;
        _scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(_scene);
        // A frame of zero length lets the director run once with the new scene before a layer is
        // pushed, without moving a timer.
        frame(0.0f);
        _g = GlobalManager::getInstance();
        PlayerInfo::getInstance();
    }
    void TearDown() override {
        PlayerInfo::destroyInstance();
        GlobalManager::destroyInstance();
        eng::Director::destroyInstance();
        // Cleared after the singletons are gone, so a call that reaches a layer while they shut
        // down still finds the list.
        g_events = nullptr;
        TablePackageTest::TearDown();
    }
    void frame(float dt) { eng::Director::getInstance()->mainLoop(dt); }
    RecordingLayer* push(const std::string& name, PushOrPopLayerType type) {
        RecordingLayer* layer = RecordingLayer::create(name);
        _g->pushLayer(layer, type);
        return layer;
    }
    // The mask is found by its tag; null means that it is not in the scene.
    eng::Node* mask() const { return _scene->getChildByTag(1000); }

    std::vector<std::string> _events;
    eng::Scene* _scene = nullptr;
    GlobalManager* _g = nullptr;
};

TEST_F(LayerStackTest, ADialogAloneFadesTheMaskInAndASecondOneShowsItAtOnce) {
    RecordingLayer* first = push("first", PUSH_OR_POP_LAYER_POPUP);
    // Layers are numbered from 1001 upwards and the mask sits one below the top layer. Touch
    // priority is the same number with a minus sign.
    EXPECT_EQ(first->getLocalZOrder(), 1001);
    EXPECT_EQ(first->getTouchPriority(), -1001);
    EXPECT_EQ(first->getTouchMode(), eng::TouchMode::OneByOne);
    EXPECT_EQ(first->getPushOrPopLayerType(), PUSH_OR_POP_LAYER_POPUP);
    ASSERT_NE(mask(), nullptr);
    EXPECT_EQ(mask()->getLocalZOrder(), 1000);
    EXPECT_EQ(mask()->getOpacity(), 0);
    // The popup animation has two steps, a growth to 1.1 and a return to 1.0, and both are over
    // after 0.06 s. By then the mask has reached 153, which is 60 percent of 255.
    frame(0.03f);
    EXPECT_FLOAT_EQ(first->getScale(), 1.1f);
    frame(0.03f);
    EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
    EXPECT_EQ(mask()->getOpacity(), 153);

    RecordingLayer* second = push("second", PUSH_OR_POP_LAYER_POPUP);
    // With a dialog already open the mask does not start again from 0; it only moves up to lie
    // between the two dialogs.
    EXPECT_EQ(mask()->getOpacity(), 153);
    EXPECT_EQ(mask()->getLocalZOrder(), 1001);
    EXPECT_EQ(second->getLocalZOrder(), 1002);
}

TEST_F(LayerStackTest, PoppingTheMiddleLayerRenumbersTheRestAndPoppingTheLastRemovesTheMask) {
    RecordingLayer* a = push("a", PUSH_OR_POP_LAYER_PLAIN);
    RecordingLayer* b = push("b", PUSH_OR_POP_LAYER_PLAIN);
    RecordingLayer* c = push("c", PUSH_OR_POP_LAYER_PLAIN);
    EXPECT_EQ(mask()->getOpacity(), 153);
    // Popping may drop the last reference. The extra retain keeps the layer alive so that its
    // parent can still be read, and the release balances it.
    b->retain();
    _g->popLayer(b, PUSH_OR_POP_LAYER_PLAIN);
    EXPECT_EQ(b->getParent(), nullptr);
    b->release();
    EXPECT_EQ(a->getLocalZOrder(), 1001);
    // Removing the middle layer closes the gap: c goes from 1003 to 1002, and its touch priority
    // and the mask follow.
    EXPECT_EQ(c->getLocalZOrder(), 1002);
    EXPECT_EQ(a->getTouchPriority(), -1001);
    EXPECT_EQ(c->getTouchPriority(), -1002);
    EXPECT_EQ(mask()->getLocalZOrder(), 1001);

    c->retain();
    _g->popTopLayer();
    EXPECT_EQ(c->getParent(), nullptr);
    c->release();
    ASSERT_EQ(_g->getLayerArray().size(), 1u);
    EXPECT_EQ(_g->getLayerArray().front(), a);
    a->popSelf();
    EXPECT_TRUE(_g->getLayerArray().empty());
    EXPECT_EQ(mask(), nullptr);
}

TEST_F(LayerStackTest, PopAllEmptiesTheStack) {
    push("a", PUSH_OR_POP_LAYER_PLAIN);
    push("b", PUSH_OR_POP_LAYER_POPUP);
    push("c", PUSH_OR_POP_LAYER_SAME);
    _g->popAllLayer();
    EXPECT_TRUE(_g->getLayerArray().empty());
    EXPECT_EQ(mask(), nullptr);
    // The stack is empty here, so this call must return without looking for a top layer.
    _g->popTopLayer();
}

TEST_F(LayerStackTest, TicksAndNotificationsReachTheMainMenuFirstThenTheStackBottomUp) {
    // The menu is registered apart from the stack and still has to hear of events before the
    // layers above it.
    _g->setMainUILayer(RecordingLayer::create("menu"));
    push("a", PUSH_OR_POP_LAYER_PLAIN);
    push("b", PUSH_OR_POP_LAYER_PLAIN);
    NotificationManager::notify(8);
    EXPECT_EQ(_events, (std::vector<std::string>{"menu 8", "a 8", "b 8"}));

    // A 2.5 s frame gives one tick then and one in the next frame; 0.5 s stays over.
    _events.clear();
    frame(2.5f);
    EXPECT_EQ(_events, (std::vector<std::string>{"menu tick", "a tick", "b tick"}));
    // The first frame used one of its 2.5 s and left 1.5, so this empty frame still ticks and
    // leaves 0.5. Adding 0.4 gives 0.9 and no tick; adding 0.2 more gives 1.1 and the third round.
    // Three listeners make 3, 6 and 9 events.
    frame(0.0f);
    EXPECT_EQ(_events.size(), 6u);
    frame(0.4f);
    EXPECT_EQ(_events.size(), 6u);
    frame(0.2f);
    EXPECT_EQ(_events.size(), 9u);
}

TEST_F(LayerStackTest, NothingHappensWithoutARunningScene) {
    // Destroying the director leaves no running scene. A push must then change neither the stack
    // nor the layer, instead of keeping a layer that nothing shows.
    eng::Director::destroyInstance();
    RecordingLayer* layer = RecordingLayer::create("a");
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_PLAIN);
    EXPECT_TRUE(GlobalManager::getInstance()->getLayerArray().empty());
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
