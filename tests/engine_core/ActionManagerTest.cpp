/*
 * Drives actions through whole director frames and checks what progress each frame hands them. The
 * fixture puts a node on a running scene; a test gives the node one or more Recorders, calls frame
 * with chosen steps, and compares the recorded values with the expected ones. A Recorder writes
 * into a vector owned by the test, so that vector has to outlive every update. Hooks let a test
 * change the node or its actions in the middle of a step.
 */
#include <functional>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

using coretest::CoreTest;

// An interval action written outside the engine, as a game writes its own: it records each progress
// value and may run a hook on it.
class Recorder : public eng::ActionInterval {
public:
    // The creator's reference goes to the autorelease pool, so the action outlives the next drain
    // only if something such as runAction has retained it.
    static Recorder* create(float duration, std::vector<float>* seen) {
        auto* action = new Recorder();
        action->initWithDuration(duration);
        action->_seen = seen;
        action->autorelease();
        return action;
    }
    void update(float t) override {
        // Recorded before the hook runs, so the value is kept even when the hook removes the node
        // and stops this action.
        _seen->push_back(t);
        if (hook) hook(t);
    }
    std::function<void(float)> hook;

private:
    std::vector<float>* _seen = nullptr;
};

class ActionManagerTest : public CoreTest {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        // runWithScene takes effect with the next frame; this empty step makes the scene current,
        // so the node added below is on stage at once.
        frame(0.0f);
        node = eng::Node::create();
        scene->addChild(node);
    }
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};

// progress may be shorter than frames: the surplus frames check that a finished action gets no
// further update.
struct StepCase {
    float duration;
    std::vector<float> frames;
    std::vector<float> progress;
};

class IntervalTiming : public ActionManagerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(IntervalTiming, EveryStepAdvancesByItsDtAndTheLastReachesOne) {
    const StepCase& sc = GetParam();
    std::vector<float> seen;
    node->runAction(Recorder::create(sc.duration, &seen));
    for (float dt : sc.frames) frame(dt);
    // Fatal on a mismatch, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(seen.size(), sc.progress.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], sc.progress[i], 1e-6) << "step " << i;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// In the third case a zero step repeats 0.4, and the 0.5 step overshoots to 0.7 of 0.5 s but is
// reported as 1. A zero duration gives a single update with 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, IntervalTiming,
    ::testing::Values(StepCase{0.3f, {0.1f, 0.1f, 0.1f, 0.1f}, {1.0f / 3, 2.0f / 3, 1.0f}},
                      // Ten float steps of 0.03 fall a hair short of 0.3f; the tenth still ends it.
                      StepCase{0.3f, {0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f, 0.03f},
                               {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f}},
                      StepCase{0.5f, {0.2f, 0.0f, 0.5f, 0.1f}, {0.4f, 0.4f, 1.0f}},
                      StepCase{0.0f, {0.016f, 0.016f}, {1.0f}}));

TEST_F(ActionManagerTest, TimeScaleAndPauseApplyToActions) {
    std::vector<float> seen;
    node->runAction(Recorder::create(1.0f, &seen));
    // Each running frame counts as 0.125 * 4 = 0.5 s. The two frames under a node pause and a
    // director pause add nothing, so the values are 0.5 and 1.
    director()->getScheduler()->setTimeScale(4.0f);
    frame(0.125f);
    node->pause();
    frame(0.125f);
    node->resume();
    director()->pause();
    frame(0.125f);
    director()->resume();
    frame(0.125f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(ActionManagerTest, ANodeRemovedInItsOwnActionLivesToTheEndOfTheStep) {
    frame(0.0f);  // drains the pool: the scene now holds the node's only reference
    std::vector<float> seen;
    Recorder* action = Recorder::create(0.2f, &seen);
    std::vector<float> other;
    Recorder* sibling = Recorder::create(1.0f, &other);
    action->hook = [this](float t) {
        if (t < 1.0f) return;
        node->removeFromParent();  // cleanup stops both actions, this one while it runs
        // The scene has just dropped its reference, so this write is valid only because the node
        // is kept alive until the step ends.
        node->setPosition(3.0f, 4.0f);
    };
    node->runAction(action);
    node->runAction(sibling);
    frame(0.1f);
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    // The sibling was added second, so in the second frame it is stopped before its turn and keeps
    // the single value from the first.
    EXPECT_EQ(other, (std::vector<float>{0.1f}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, ActionsRunFromAStepStartWithTheNextFrame) {
    std::vector<float> first, second;
    Recorder* starter = Recorder::create(0.1f, &first);
    // The starter lasts one 0.1 s frame, so this runs once. The new action gets none of that
    // frame's time and reaches 0.1 / 0.2 = 0.5 in the next.
    starter->hook = [&](float) { node->runAction(Recorder::create(0.2f, &second)); };
    node->runAction(starter);
    frame(0.1f);
    EXPECT_TRUE(second.empty());
    frame(0.1f);
    EXPECT_EQ(second, (std::vector<float>{0.5f}));
}

TEST_F(ActionManagerTest, TaggedActionsCanBeFoundAndStopped) {
    std::vector<float> seen;
    Recorder* action = Recorder::create(1.0f, &seen);
    action->setTag(5);
    node->runAction(action);
    EXPECT_EQ(node->getActionByTag(5), action);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    frame(0.1f);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
