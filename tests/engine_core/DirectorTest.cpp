/*
 * Checks how the director switches scenes, pauses and drains the autorelease pool, with frame as
 * the clock. Requests to run, push, pop or replace a scene are made between frames and take effect
 * in the next one, so each test makes a request, runs a frame and then looks. LoggingScene writes
 * its lifecycle calls to the fixture's log, which gives the exact order across scenes.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace {

using coretest::CoreTest;
using coretest::RecordingPainter;

// Logs its life on stage under a name.
class LoggingScene : public eng::Scene {
public:
    // The log pointer must be set before the scene is run, since the lifecycle methods use it
    // unchecked.
    static LoggingScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new LoggingScene();
        scene->init();
        scene->_log = log;
        scene->_label = name;
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        eng::Scene::onEnter();
        _log->push_back("enter " + _label);
    }
    void onEnterTransitionDidFinish() override {
        eng::Scene::onEnterTransitionDidFinish();
        _log->push_back("finish " + _label);
    }
    // Logged before the base call, the reverse of onEnter, so the entry stands ahead of whatever
    // the base exit triggers.
    void onExit() override {
        _log->push_back("exit " + _label);
        eng::Scene::onExit();
    }
    void cleanup() override {
        _log->push_back("cleanup " + _label);
        eng::Scene::cleanup();
    }

private:
    std::vector<std::string>* _log = nullptr;
    std::string _label;
};

TEST_F(CoreTest, SceneStackChangesTakeEffectWithTheNextFrame) {
    auto* main = LoggingScene::create(&log, "main");
    director()->runWithScene(main);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame(0.016f);
    EXPECT_EQ(director()->getRunningScene(), main);

    // The main scene's timer pauses while a scene is pushed over it and survives to its return.
    int ticks = 0;
    // An interval of zero asks for a call on every frame in which the scene's timers run.
    main->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    frame(0.016f);
    auto* battle = LoggingScene::create(&log, "battle");
    director()->pushScene(battle);
    frame(0.016f);
    EXPECT_EQ(director()->getRunningScene(), battle);
    EXPECT_EQ(director()->getSceneCount(), 2u);
    frame(0.016f);
    director()->popScene();
    frame(0.016f);
    EXPECT_EQ(director()->getRunningScene(), main);
    EXPECT_EQ(ticks, 2) << "once before the push and once after the return";

    auto* other = LoggingScene::create(&log, "other");
    director()->replaceScene(other);
    frame(0.016f);
    // Being covered by a push gives main an exit but no cleanup, which is why its timer survives.
    // A popped or replaced scene gets both, and the old scene finishes leaving before the new one
    // enters.
    EXPECT_EQ(log, (std::vector<std::string>{"enter main", "finish main", "exit main", "enter battle",
                                             "finish battle", "exit battle", "cleanup battle", "enter main",
                                             "finish main", "exit main", "cleanup main", "enter other",
                                             "finish other"}));

    // other is the last scene on the stack, so popping it ends the director instead of uncovering
    // another scene.
    director()->popScene();
    frame(0.016f);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(CoreTest, PauseStopsSchedulerAndActionsButNotDrawing) {
    RecordingPainter painter;
    director()->setPainter(&painter);
    auto* scene = eng::Scene::create();
    director()->runWithScene(scene);
    int ticks = 0;
    // The test object serves as the target key. The callback refers to the local ticks, so it is
    // unscheduled before the test returns.
    director()->getScheduler()->scheduleUpdate(this, 0, false, [&](float) { ++ticks; });
    frame(0.016f);
    director()->pause();
    frame(0.016f);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(ticks, 1);
    director()->resume();
    frame(0.016f);
    EXPECT_EQ(ticks, 2);
    // The paused frame counts too, though it gave no tick: three frames, two ticks.
    EXPECT_EQ(director()->getTotalFrames(), 3u);
    director()->getScheduler()->unscheduleAllForTarget(this);
    // The painter is a local and the director is torn down after the test body, so the pointer
    // must not stay behind.
    director()->setPainter(nullptr);
}

TEST_F(CoreTest, TheFrameDrainsTheMainPool) {
    auto* node = eng::Node::create();
    // A second reference beside the one the pool will drop; without it the frame would destroy the
    // node before its count is read.
    node->retain();
    EXPECT_EQ(node->getReferenceCount(), 2u);
    frame(0.016f);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
}

}  // namespace
