/*
 * Feeds the scheduler fixed frame times and compares what its callbacks logged with a written-out
 * list, so no result depends on a real clock. Addresses of local variables serve as targets, which
 * lets updates and timers be tested without nodes. The last test then ties the same scheduling to
 * a node going on and off the stage.
 */
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace {

using coretest::CoreTest;

// Priority -5 comes first, equal priorities keep the order of scheduling (a before c), and 3 comes
// last. A scale of 2 turns the 0.25 s frame into 0.5, which std::to_string writes as 0.500000.
TEST_F(CoreTest, UpdatesRunByPriorityThenOrderWithTheScaledDt) {
    eng::Scheduler* scheduler = director()->getScheduler();
    std::vector<std::string> calls;
    int a, b, c, d;
    scheduler->scheduleUpdate(&a, 0, false, [&](float dt) { calls.push_back("a" + std::to_string(dt)); });
    scheduler->scheduleUpdate(&b, -5, false, [&](float) { calls.push_back("b"); });
    scheduler->scheduleUpdate(&c, 0, false, [&](float) { calls.push_back("c"); });
    scheduler->scheduleUpdate(&d, 3, false, [&](float) { calls.push_back("d"); });
    scheduler->setTimeScale(2.0f);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a0.500000", "c", "d"}));

    calls.clear();
    // Pausing keeps c's entry while unscheduling drops d's, so resumeTarget brings back c alone.
    scheduler->pauseTarget(&c);
    scheduler->unscheduleUpdate(&d);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a0.500000"}));
    scheduler->resumeTarget(&c);
    calls.clear();
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a0.500000", "c"}));
}

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first: 2 means three calls.
    unsigned int repeat;
    float delay;
    std::vector<float> frames;
    std::vector<float> expected;  // the dt each call received, in order
};

class TimerTest : public CoreTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, FiresAtItsTimes) {
    const TimerCase& tc = GetParam();
    eng::Scheduler* scheduler = director()->getScheduler();
    std::vector<float> calls;
    int target;
    scheduler->schedule([&](float dt) { calls.push_back(dt); }, &target, tc.interval, tc.repeat, tc.delay, false,
                        "timer");
    for (float dt : tc.frames) scheduler->update(dt);
    ASSERT_EQ(calls.size(), tc.expected.size());
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_FLOAT_EQ(calls[i], tc.expected[i]) << "call " << i;
}

// A call gets the time it waited for, not the frame time: frames of 0.3 reach 0.3, 0.6, 0.9 and
// 1.2, so a 0.5 interval fires in the second and fourth and reports 0.5 both times. After a delay
// the first call reports the delay, later ones the interval. With neither interval nor delay it
// fires once a frame with that frame's dt.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTest,
    ::testing::Values(
        TimerCase{"OnceAfterDelay", 0.0f, 0, 0.5f, {0.2f, 0.2f, 0.2f, 0.2f}, {0.5f}},
        TimerCase{"EveryIntervalForever", 0.5f, eng::Scheduler::REPEAT_FOREVER, 0.0f, {0.3f, 0.3f, 0.3f, 0.3f},
                  {0.5f, 0.5f}},
        TimerCase{"RepeatCountsExtraCalls", 0.1f, 2, 0.0f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}},
        TimerCase{"DelayThenInterval", 1.0f, 1, 0.25f, {0.25f, 0.5f, 0.5f, 0.5f}, {0.25f, 1.0f}},
        TimerCase{"ALongFrameCatchesUp", 0.1f, eng::Scheduler::REPEAT_FOREVER, 0.0f, {0.35f}, {0.1f, 0.1f, 0.1f}},
        TimerCase{"ZeroIntervalEveryFrame", 0.0f, 2, 0.0f, {0.02f, 0.03f, 0.04f, 0.05f}, {0.02f, 0.03f, 0.04f}}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST_F(CoreTest, PausedTimersKeepTheirProgress) {
    eng::Scheduler* scheduler = director()->getScheduler();
    int target;
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, &target, 1.0f, false, "tick");
    // 0.75 s is banked before the pause, the 5 s frame adds nothing, and 0.25 s more completes the
    // 1 s interval.
    scheduler->update(0.75f);
    scheduler->pauseTarget(&target);
    scheduler->update(5.0f);
    EXPECT_EQ(calls, 0);
    scheduler->resumeTarget(&target);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CoreTest, CallbacksMayChangeTheScheduleWhileItRuns) {
    eng::Scheduler* scheduler = director()->getScheduler();
    int a, b;
    std::vector<std::string> calls;
    // a drops itself and b; a late comer scheduled by a starts with the next frame.
    scheduler->scheduleUpdate(&a, 0, false, [&](float) {
        calls.push_back("a");
        // The lambda goes on using its captures after this line, so the scheduler has to keep a
        // running callback alive until it returns.
        scheduler->unscheduleAllForTarget(&a);
        scheduler->unscheduleUpdate(&b);
        scheduler->scheduleUpdate(&b, 1, false, [&](float) { calls.push_back("b2"); });
    });
    scheduler->scheduleUpdate(&b, 1, false, [&](float) { calls.push_back("b"); });
    scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b2"}));
}

// A node's schedules follow it on and off the stage, and a node that removes itself from its own
// update is released safely.
TEST_F(CoreTest, NodeSchedulesRunOnlyOnStage) {
    struct Counter : eng::Node {
        int updates = 0;
        bool leave = false;
        void update(float) override {
            ++updates;
            if (leave) removeFromParent();
        }
    };
    auto* scene = eng::Scene::create();
    // A frame runs before the director takes the scene, so the test holds its own reference until
    // runWithScene.
    scene->retain();
    auto* node = new Counter();
    node->autorelease();
    node->scheduleUpdate();
    int timerCalls = 0;
    node->schedule([&](float) { ++timerCalls; }, 0.0f, "each");
    scene->addChild(node);
    frame(0.1f);
    EXPECT_EQ(node->updates, 0);
    director()->runWithScene(scene);
    scene->release();
    frame(0.1f);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(timerCalls, 1);
    // In this frame update runs ahead of the timer and takes the node away, so the timer misses
    // this frame as well. The node may be gone afterwards, which is why only the scene and
    // timerCalls are read.
    node->leave = true;
    frame(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frame(0.1f);
    EXPECT_EQ(timerCalls, 1) << "removal with cleanup drops the timers too";
}

}  // namespace
