// The battlefield scene driven by the director on the null back end, and the screen shake.
#include <gtest/gtest.h>

#include <vector>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/ShakeAction.h"
#include "BattleFixture.h"
#include "Scenes/BattleLayer.h"
#include "Scenes/BattleScene.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"

namespace {

using pmtest::BattleTest;

// Puts a battle scene under the director and advances it frame by frame, so that scene, layer,
// manager and scheduler are checked together. enterScene wraps a record in a replay, hands it to
// the manager, creates the scene and runs one frame; the battle then waits for startGame. From
// there the tests mix direct calls on manager and units with batches of frames. Battle speed and
// the black effect both act through the time scale of the director's scheduler, which is why it is
// read back after them. The shake test needs no scene and steps its action by hand.
class BattleSceneTest : public BattleTest {
protected:
    BattleScene* enterScene(BattleRecord* record) {
        BattleInfo* info = BattleInfo::create();
        info->setBattleType(BattleInfo::BattleReplay);
        info->setBattleRecord(record);
        manager()->setBattleInfo(info);
        BattleScene* scene = BattleScene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        return scene;
    }
    // Sixty calls make one real second; how much battle time passes depends on the scheduler's
    // time scale.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
};

TEST_F(BattleSceneTest, SceneReadiesTheBattleAndTheDirectorRunsItAtTheChosenSpeed) {
    BattleScene* scene = enterScene(makeRecord({{103, 1}}, {{103, 1}}));
    ASSERT_EQ(manager()->getBattleLayer(), scene->getBattleLayer());
    EXPECT_EQ(camp(true)->getCampBattleUnitItem()->getParent(), scene->getBattleLayer());
    frames(30);
    EXPECT_EQ(manager()->getBattleGameTime(), 0);  // ready: nothing runs before the start

    manager()->startGame();
    // 61 frames last about 1017 ms, yet the clock must read exactly 1000, so it moves in steps
    // coarser than a frame.
    frames(61);
    EXPECT_EQ(manager()->getBattleGameTime(), 1000);
    // Speed 4 is the scheduler's time scale: 3000 ms of battle a real second.
    manager()->setGameSettingSpeedScale(4);
    int before = manager()->getBattleGameTime();
    frames(60);
    EXPECT_EQ(manager()->getBattleGameTime() - before, 3000);

    // A castle's fall shakes the field once and the countdown ends the battle.
    camp(false)->getCampBattleUnitItem()->changeHp(-100000, false, false);
    // No frame has run since the castle fell, so both the shake and the return to normal speed
    // happen inside changeHp.
    EXPECT_TRUE(scene->getBattleLayer()->isShaking());
    EXPECT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
    // 200 frames are about 3.3 s at normal speed, long enough for the countdown and the shake to
    // finish.
    frames(200);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_FALSE(scene->getBattleLayer()->isShaking());
    // The shake moves the layer itself, so a leftover offset would leave the field displaced.
    EXPECT_EQ(scene->getBattleLayer()->getPosition(), eng::Vec2(0.0f, 0.0f));
}

TEST_F(BattleSceneTest, PausingTheApplicationPausesARunningBattle) {
    BattleScene* scene = enterScene(makeRecord({}, {}));
    manager()->startGame();
    frames(10);
    scene->onPause();
    EXPECT_EQ(manager()->getBattleState(), BattlePaused);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    // Continuing must release the director as well, or the battle would count as running while its
    // frames stood still.
    manager()->battleContinue();
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

TEST_F(BattleSceneTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    eng::Node* node = eng::Node::create();
    node->setPosition(100.0f, 200.0f);
    ShakeAction* shake = ShakeAction::create(1.0f, 20.0f);
    shake->startWithTarget(node);
    // 50 steps of 0.019 s make 0.95 s, inside the duration of 1 s, so the bounds are checked on a
    // shake still under way.
    for (int i = 0; i < 50; ++i) {
        shake->step(0.019f);
        EXPECT_LE(std::abs(node->getPositionX() - 100.0f), 20.0f);
        EXPECT_LE(std::abs(node->getPositionY() - 200.0f), 20.0f);
    }
    // The shake is cut off before its end, so stop itself has to put the node back.
    shake->stop();
    EXPECT_EQ(node->getPosition(), eng::Vec2(100.0f, 200.0f));
}

// A shake draws on its own: the battle's sequence (the camp AI's choices) goes on as without it,
// so a battle fought on screen replays headless.
TEST_F(BattleSceneTest, AShakeLeavesTheBattlesRandomSequenceAlone) {
    Utils::setRandomSeed(77);
    std::vector<int> alone;
    for (int i = 0; i < 5; ++i) alone.push_back(Utils::getRandomNum(0, 1000000));
    Utils::setRandomSeed(77);
    eng::Node* node = eng::Node::create();
    ShakeAction* shake = ShakeAction::create(1.0f, 20.0f);
    shake->startWithTarget(node);
    std::vector<int> shaken;
    for (int i = 0; i < 5; ++i) {
        shake->step(0.1f);
        shaken.push_back(Utils::getRandomNum(0, 1000000));
    }
    EXPECT_EQ(shaken, alone);
}

TEST_F(BattleSceneTest, BlackEffectOverlayComesOnceAndGoesWithTheLastCaster) {
    BattleScene* scene = enterScene(makeRecord({}, {}));
    manager()->startGame();
    CampBattleUnitItem* a = camp(true)->getCampBattleUnitItem();
    CampBattleUnitItem* b = camp(false)->getCampBattleUnitItem();
    manager()->addBlackEffectItem(a);
    manager()->addBlackEffectItem(b);
    EXPECT_TRUE(scene->getBattleLayer()->isBlackEffectVisible());
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 0.2f);
    // The second caster still holds the effect, so the overlay stays until both are gone.
    manager()->removeBlackEffectItem(a);
    EXPECT_TRUE(scene->getBattleLayer()->isBlackEffectVisible());
    manager()->removeBlackEffectItem(b);
    EXPECT_FALSE(scene->getBattleLayer()->isBlackEffectVisible());
    EXPECT_FLOAT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(BattleSceneTest, FloatingNumbersForLossesAndForHealsBelowFullHitPoints) {
    BattleScene* scene = enterScene(makeRecord({}, {}));
    manager()->startGame();
    HeroBattleUnitItem* hero = spawn(true, 104);
    // Counted after the spawn, so later differences come from the numbers alone.
    size_t children = scene->getBattleLayer()->getChildrenCount();
    // At full hit points a heal restores nothing and shows no number.
    hero->changeHp(20, false, true);
    EXPECT_EQ(scene->getBattleLayer()->getChildrenCount(), children);
    hero->changeHp(-50, false, true);
    EXPECT_EQ(scene->getBattleLayer()->getChildrenCount(), children + 1);
    // The hero is 50 short here, so this heal of 20 has an effect to show.
    hero->changeHp(20, false, true);
    EXPECT_EQ(scene->getBattleLayer()->getChildrenCount(), children + 2);
    // A normal hit shows none.
    hero->changeHp(-10, true, false);
    EXPECT_EQ(scene->getBattleLayer()->getChildrenCount(), children + 2);
    // They rise, fade and leave within a second.
    frames(70);
    EXPECT_EQ(scene->getBattleLayer()->getChildrenCount(), children);
}

}  // namespace
