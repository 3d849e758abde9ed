/*
 * Sends touches in through the view and checks which layers hear of them. The layers of a test
 * write into one shared log, so a single list shows both who was called and in what order. Touch
 * priority decides who is asked first, a layer's answer to began decides whether it gets the rest
 * of that touch, and swallowing decides whether others are asked after it.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using coretest::CoreTest;

// A layer that logs what it receives and claims touches when told to.
class TouchLog : public eng::Layer {
public:
    static TouchLog* create(std::vector<std::string>* log, const std::string& name, bool claims) {
        auto* layer = new TouchLog();
        layer->init();
        layer->_log = log;
        layer->_label = name;
        layer->_claims = claims;
        // Hands the creator's reference to the pool; from here a parent has to keep the layer
        // alive.
        layer->autorelease();
        return layer;
    }
    // onBegan runs before _claims is read, so it may change the stage but must not destroy this
    // layer.
    bool onTouchBegan(eng::Touch* touch) override {
        _log->push_back(_label + " began");
        lastLocation = touch->getLocation();
        if (onBegan) onBegan();
        return _claims;
    }
    void onTouchMoved(eng::Touch*) override { _log->push_back(_label + " moved"); }
    void onTouchCancelled(eng::Touch*) override { _log->push_back(_label + " cancelled"); }
    void onTouchEnded(eng::Touch* touch) override {
        _log->push_back(_label + " ended");
        lastLocation = touch->getLocation();
    }
    void onTouchesBegan(const std::vector<eng::Touch*>& touches) override {
        _log->push_back(_label + " all began " + std::to_string(touches.size()));
    }
    void onTouchesEnded(const std::vector<eng::Touch*>&) override { _log->push_back(_label + " all ended"); }

    eng::Vec2 lastLocation;
    std::function<void()> onBegan;

private:
    std::vector<std::string>* _log = nullptr;
    std::string _label;
    bool _claims = false;
};

class TouchTest : public CoreTest {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        frame(0.016f);
    }
    // Mode, priority and swallowing are set before touches are enabled, so the layer is never
    // enabled with default settings.
    TouchLog* addLayer(const std::string& name, int priority, bool claims, bool swallows,
                       eng::TouchMode mode = eng::TouchMode::OneByOne) {
        TouchLog* layer = TouchLog::create(&log, name, claims);
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(swallows);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }
    void tap(float x, float y) {
        int id = 1;
        eng::GLView::getInstance()->handleTouchesBegin(1, &id, &x, &y);
        eng::GLView::getInstance()->handleTouchesEnd(1, &id, &x, &y);
    }
    eng::Scene* scene = nullptr;
};

// peek is asked first at -1003 but claims nothing, so its swallow flag has no effect and it gets
// no end. dialog claims and swallows, which keeps the touch from back and from the all-at-once
// layer.
TEST_F(TouchTest, LowerPriorityIsAskedFirstAndASwallowedTouchGoesNoFurther) {
    addLayer("back", 0, true, true);
    addLayer("dialog", -1002, true, true);
    addLayer("peek", -1003, false, true);  // looks, does not claim
    addLayer("all", 0, false, false, eng::TouchMode::AllAtOnce);
    tap(10.0f, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"peek began", "dialog began", "dialog ended"}));
}

// Layers of equal priority are asked in the order they were added. Once second has left, nobody
// swallows the touch and the all-at-once layer hears it too.
TEST_F(TouchTest, UnswallowedTouchesReachLaterDelegatesAndStandardOnes) {
    addLayer("first", -5, true, false);
    addLayer("second", -5, true, true);
    addLayer("all", 0, false, false, eng::TouchMode::AllAtOnce);
    tap(10.0f, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "second began", "first ended", "second ended"}));

    log.clear();
    scene->getChildren().at(1)->removeFromParent();  // "second" leaves the stage and the dispatcher
    tap(10.0f, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first began", "all all began 1", "first ended", "all all ended"}));
}

TEST_F(TouchTest, TouchesArriveInDesignCoordinates) {
    eng::GLView::getInstance()->setFrameSize(1920.0f, 1080.0f);
    TouchLog* layer = addLayer("layer", 0, true, true);
    // The 1920 x 1080 frame is 1.5 times the design size: 960 becomes 640, and 270 from the top
    // becomes 180, which is 540 from the bottom of 720.
    tap(960.0f, 270.0f);
    EXPECT_FLOAT_EQ(layer->lastLocation.x, 640.0f);
    EXPECT_FLOAT_EQ(layer->lastLocation.y, 540.0f);

    // A touch that begins again without having ended is cancelled first.
    log.clear();
    int id = 3;
    float x = 0.0f, y = 0.0f;
    eng::GLView::getInstance()->handleTouchesBegin(1, &id, &x, &y);
    eng::GLView::getInstance()->handleTouchesBegin(1, &id, &x, &y);
    eng::GLView::getInstance()->handleTouchesEnd(1, &id, &x, &y);
    eng::GLView::getInstance()->handleTouchesMove(1, &id, &x, &y);  // no longer down: ignored
    EXPECT_EQ(log, (std::vector<std::string>{"layer began", "layer cancelled", "layer began", "layer ended"}));
}

TEST_F(TouchTest, ALayerRenumberedWhileHoldingATouchStillGetsItsEnd) {
    TouchLog* low = addLayer("low", -1001, true, true);
    TouchLog* high = addLayer("high", -1002, false, true);
    int id = 1;
    float x = 5.0f, y = 5.0f;
    eng::GLView::getInstance()->handleTouchesBegin(1, &id, &x, &y);
    // The claim holds across the change of order: the end goes to low, and high, which refused,
    // hears nothing. The next tap follows the new numbers, so low is asked first and swallows it.
    low->setTouchPriority(-1003);  // a layer under it was popped
    high->setTouchPriority(-1001);
    eng::GLView::getInstance()->handleTouchesEnd(1, &id, &x, &y);
    tap(5.0f, 5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "low began", "low ended", "low began", "low ended"}));
}

TEST_F(TouchTest, ADelegateRemovedDuringDispatchGetsNoMoreCalls) {
    TouchLog* top = addLayer("top", -10, false, true);
    TouchLog* below = addLayer("below", 0, true, true);
    // The first one asked takes the other off the stage (and releases it) before its turn.
    top->onBegan = [below] { below->removeFromParent(); };
    tap(1.0f, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"top began"}));
    // below may already be freed here, so its pointer can serve only for comparison.
    EXPECT_FALSE(director()->getTouchDispatcher()->isRegistered(below));
}

}  // namespace
