/*
 * Runs the ready-made actions on a node of a running scene and checks the node's properties after
 * chosen frame steps. The recurring theme is leftover time: when one part of a compound action
 * ends inside a step, the rest of that step goes to the next part or round. Other tests pin down
 * how values are read at the start, rounded, overshot and finished. Expected numbers follow from
 * the summed steps, so changing a step means recomputing the checks after it.
 */
#include <vector>

#include "CoreFixture.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace {

using coretest::CoreTest;

class ActionsTest : public CoreTest {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        frame(0.0f);
        node = eng::Node::create();
        scene->addChild(node);
    }
    void frames(std::initializer_list<float> dts) {
        for (float dt : dts) frame(dt);
    }
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};

TEST_F(ActionsTest, ASequenceHandsTheRestOfAStepToItsNextPart) {
    int calls = 0;
    node->runAction(eng::Sequence::create({eng::MoveBy::create(0.2f, {10.0f, 0.0f}),
                                           eng::CallFunc::create([&] { ++calls; }),
                                           eng::MoveBy::create(0.3f, {0.0f, 30.0f})}));
    // The first move takes 0.2 s, the callback fires at its end, and the remaining 0.05 s gives
    // the second move 30 * 0.05 / 0.3 = 5. The next frame brings the total to 0.5 s, the exact
    // end.
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionY(), 5.0f, 1e-4);
    frame(0.25f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ACallFuncAtABoundaryFiresInTheStepThatReachesIt) {
    // 60 frames of 1/60 s end a one-second delay on the 60th frame, not the 61st.
    int firedAt = 0;
    int frameNo = 0;
    node->runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::CallFunc::create([&] {
                                               firedAt = frameNo;
                                           })}));
    // The callback reads frameNo by reference, so it must hold the number of the frame in
    // progress. The bound of 70 ends the loop if the callback does not fire, and firedAt then
    // stays 0.
    for (frameNo = 1; frameNo <= 70 && firedAt == 0; ++frameNo) frame(1.0f / 60.0f);
    EXPECT_EQ(firedAt, 60);
}

TEST_F(ActionsTest, SpawnRunsPartsSideBySideAndEndsWithTheLongest) {
    node->runAction(eng::Spawn::create({eng::MoveBy::create(0.32f, {0.0f, 25.0f}), eng::FadeOut::create(0.38f)}));
    // The move is complete here while the fade is at 0.32 / 0.38, about 84 percent, so some
    // opacity is left until the next 0.06 s.
    frame(0.32f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25.0f);
    EXPECT_GT(node->getOpacity(), 0);
    frame(0.06f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCarryOverflowIntoTheNextRound) {
    node->runAction(eng::Repeat::create(eng::MoveBy::create(0.1f, {1.0f, 0.0f}), 3));
    // One full round plus half of the second gives 1.5. Each round starts from where the last one
    // ended, so three rounds add up to 3.
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 1.5f, 1e-4);
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), 3.0f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int ticks = 0;
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { ++ticks; })})));
    // Two rounds of 0.1 s fit in this step and 0.05 s is carried over. Without the carry the later
    // frames would not reach ten ticks in one second.
    frame(0.25f);
    EXPECT_EQ(ticks, 2);
    frames({0.25f, 0.25f, 0.25f});
    EXPECT_EQ(ticks, 10);

    // Rotating 130 degrees a second for ever.
    node->stopAllActions();
    node->setRotation(0.0f);
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 130.0f)));
    // 1.25 s in all: a full round of 130 degrees, then a quarter round of 32.5.
    frames({0.5f, 0.75f});
    EXPECT_NEAR(node->getRotation(), 162.5f, 1e-3);
}

TEST_F(ActionsTest, ElasticOutOvershootsAndEndsExactlyOnTheTarget) {
    node->setScale(0.1f);
    auto* ease = eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1.0f), 0.1f);
    node->runAction(ease);
    float peak = 0.0f;
    // 50 frames of 0.01 s cover the 0.5 s duration; the peak is sampled on the way because the
    // final value alone cannot show an overshoot.
    for (int i = 0; i < 50; ++i) {
        frame(0.01f);
        peak = std::max(peak, node->getScale());
    }
    EXPECT_GT(peak, 1.0f);
    // Compared exactly, not within a tolerance: the last update must leave no easing residue in
    // the scale.
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // An overshooting fade stays within the byte's range and lands on its target.
    node->setOpacity(0);
    node->runAction(eng::EaseElasticOut::create(eng::FadeTo::create(0.5f, 250), 0.1f));
    int brightest = 0;
    for (int i = 0; i < 50; ++i) {
        frame(0.01f);
        brightest = std::max(brightest, static_cast<int>(node->getOpacity()));
    }
    // The target is 250, so the overshoot passes 255 and has to be held there; a plain byte
    // conversion would turn 260 into 4.
    EXPECT_EQ(brightest, 255);
    EXPECT_EQ(node->getOpacity(), 250);
}

TEST_F(ActionsTest, BasicActionsReadTheirStartAndTruncateBytes) {
    node->setOpacity(255);
    node->setColor(eng::Color3B(255, 255, 255));
    node->setRotation(350.0f);
    node->runAction(eng::FadeTo::create(1.0f, 0));
    node->runAction(eng::TintTo::create(1.0f, 232, 19, 3));
    node->runAction(eng::RotateTo::create(1.0f, 10.0f));  // the short way: up through 360
    node->runAction(eng::ScaleBy::create(1.0f, 2.0f, 3.0f));
    frame(0.5f);
    EXPECT_EQ(node->getOpacity(), 127);  // 255 - 127.5
    // The halfway values are 243.5, 137 and 129; the fraction is cut off, not rounded up.
    EXPECT_EQ(node->getColor(), eng::Color3B(243, 137, 129));
    EXPECT_FLOAT_EQ(node->getRotation(), 360.0f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    frame(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), eng::Color3B(232, 19, 3));
    // The angle is not wrapped into 0 to 360, so turning to 10 the short way from 350 ends at 370.
    EXPECT_FLOAT_EQ(node->getRotation(), 370.0f);
}

TEST_F(ActionsTest, ANodeRemovedByItsOwnCallbackEndsItsSequenceThere) {
    frame(0.0f);  // the scene holds the node's only reference now
    bool movedAfter = false;
    eng::Node* self = node;
    node->runAction(eng::Sequence::create({eng::ScaleTo::create(0.1f, 2.0f),
                                           eng::CallFunc::create([self] { self->removeFromParent(); }),
                                           eng::CallFunc::create([&] { movedAfter = true; })}));
    // The scale ends exactly at this step, so both callbacks are due in it. Removing the node
    // stops the sequence between them, and the second is skipped.
    frame(0.1f);
    EXPECT_FALSE(movedAfter);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    frame(0.1f);
}

TEST_F(ActionsTest, ChildrenFadeOutAfterADelay) {
    // A dying figure: each child waits 1 s, then fades out over 2 s.
    auto* body = eng::Node::create();
    node->addChild(body);
    for (int i = 0; i < 2; ++i) {
        auto* part = eng::Node::create();
        body->addChild(part);
    }
    // Each part gets a sequence of its own, so the two fades progress independently.
    for (eng::Node* part : body->getChildren())
        part->runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::FadeOut::create(2.0f)}));
    // The delay is used up exactly here with no time left over, so the fade has not yet changed
    // anything. One second later it is halfway: 127.5, cut to 127.
    frames({0.5f, 0.5f});
    EXPECT_EQ(body->getChildren().at(0)->getOpacity(), 255);
    frame(1.0f);
    EXPECT_EQ(body->getChildren().at(1)->getOpacity(), 127);
    frame(1.0f);
    EXPECT_EQ(body->getChildren().at(1)->getOpacity(), 0);
}

}  // namespace
