// The frame step: when ticks run, what the clock shows, pause and the end of a battle.
#include <gtest/gtest.h>

#include <vector>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "BattleFixture.h"
#include "Data/BuildingInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"

namespace {

using pmtest::BattleTest;

class BattleManagerTest : public BattleTest {
protected:
    // Frames at which the clock moved, over `frames` frames of dt after the first running frame.
    std::vector<int> clockSteps(float dt, int frames) {
        std::vector<int> steps;
        for (int i = 1; i <= frames; ++i) {
            int before = manager()->getBattleGameTime();
            frame(dt);
            if (manager()->getBattleGameTime() != before) steps.push_back(i);
        }
        return steps;
    }
};

TEST_F(BattleManagerTest, FirstRunningFrameTicksWithoutMovingTheClock) {
    startReplay(makeRecord({}, {}));
    CampController* a = camp(true);
    frame(1.0f / 60.0f);
    EXPECT_EQ(manager()->getBattleGameTime(), 0);
    // The tick ran: a tenth of the buildings' production per second is carried as a remainder.
    int perSecond = 0;
    for (BuildingInfo* building : a->getBuildingInfoArray()) perSecond += building->getEnergyGenSpeed();
    ASSERT_GT(perSecond % 10, 0);
    EXPECT_NEAR(a->getEnergyRemainder(), (perSecond % 10) / 10.0f, 1e-5f);
    // Two more frames and 0.1 s of elapsed time before the clock reads 100.
    frame(0.1f);
    EXPECT_EQ(manager()->getBattleGameTime(), 0);
    frame(0.01f);
    EXPECT_EQ(manager()->getBattleGameTime(), 100);
}

TEST_F(BattleManagerTest, TicksEverySixthFrameAtSpeedOneAndEverySecondAtSpeedFour) {
    startReplay(makeRecord({}, {}));
    frame(1.0f / 60.0f);
    std::vector<int> steps = clockSteps(1.0f / 60.0f, 60);
    // Six frames a tick; a slot that the summed frame times reach one frame late is caught up
    // at the next, so no slot is lost at this speed.
    EXPECT_EQ(manager()->getBattleGameTime(), 1000);
    for (size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i] - steps[i - 1], 5);
        EXPECT_LE(steps[i] - steps[i - 1], 7);
    }

    BattleManager::destroyInstance();
    startReplay(makeRecord({}, {}));
    const float scaled = 4.0f / 60.0f;
    frame(scaled);
    steps = clockSteps(scaled, 60);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i] - steps[i - 1], 2);
    // One real second at speed 4 is 3000 ms of battle, not 4000: skipped slots are not made up.
    EXPECT_EQ(manager()->getBattleGameTime(), 3000);
}

TEST_F(BattleManagerTest, NothingChangesWhilePausedAndLeavingFromPauseDecidesNothing) {
    BattleRecord* record = makeRecord({}, {});
    startReplay(record);
    runTicks(5);
    manager()->battlePause(false);
    int clock = manager()->getBattleGameTime();
    int energy = camp(true)->getEnergy();
    for (int i = 0; i < 30; ++i) frame(0.1f);
    EXPECT_EQ(manager()->getBattleGameTime(), clock);
    EXPECT_EQ(camp(true)->getEnergy(), energy);

    manager()->battleStop();
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_FALSE(manager()->getBattleInfo()->isVictory());
    EXPECT_EQ(camp(true)->getCurControlState(), 3);
    for (int i = 0; i < 50; ++i) frame(0.1f);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
}

TEST_F(BattleManagerTest, ContinueOnlyLeavesThePause) {
    startReplay(makeRecord({}, {}));
    manager()->battleContinue();
    EXPECT_EQ(manager()->getBattleState(), BattleRunning);
    manager()->battlePause(true);
    manager()->battleContinue();
    EXPECT_EQ(manager()->getBattleState(), BattleRunning);
}

TEST_F(BattleManagerTest, StarsAtTheLimits) {
    struct Case {
        int ticks;
        int stars;
    };
    // Limits of a tier-1 chapter: three stars under 4 minutes, two under 6.
    for (Case c : {Case{2399, 3}, Case{2400, 2}, Case{3599, 2}, Case{3600, 1}}) {
        BattleManager::destroyInstance();
        startReplay(makeRecord({}, {}));
        frame(0.1f);
        runTicks(c.ticks);
        ASSERT_EQ(manager()->getBattleGameTime(), c.ticks * 100);
        EXPECT_EQ(manager()->getStarReward(), c.stars) << c.ticks;
    }
    camp(true)->getCampBattleUnitItem()->setHp(0);
    EXPECT_EQ(manager()->getStarReward(), 0);
}

TEST_F(BattleManagerTest, EndCountdownStopsTheBattleAndTheClockStaysDuringIt) {
    startReplay(makeRecord({}, {}));
    runTicks(10);
    camp(false)->getCampBattleUnitItem()->changeHp(-100000, true, false);
    EXPECT_EQ(manager()->getBattleState(), BattleEnding);
    EXPECT_TRUE(manager()->getBattleInfo()->isVictory());
    int clock = manager()->getBattleGameTime();
    for (int i = 0; i < 31; ++i) frame(0.1f);
    EXPECT_EQ(manager()->getBattleState(), BattleEnding);
    EXPECT_EQ(manager()->getBattleGameTime(), clock);
    frame(0.15f);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
}

TEST_F(BattleManagerTest, SpeedFourOnlyForReplaysAndChaptersWonWithThreeStars) {
    startReplay(makeRecord({}, {}));
    EXPECT_TRUE(manager()->enableSpeedup());
    BattleManager::destroyInstance();
    startChapter(2);
    EXPECT_FALSE(manager()->enableSpeedup());
    // The development switch offers it in every battle.
    GameConfig::setGameEnvironmentForTest(1 << GameFuncBattleSpeedUp);
    EXPECT_TRUE(manager()->enableSpeedup());
    GameConfig::setGameEnvironmentForTest(0);
    EXPECT_EQ(manager()->getNextGameSettingSpeedScale(), 2);
    manager()->setGameSettingSpeedScale(2);
    EXPECT_EQ(manager()->getNextGameSettingSpeedScale(), 1);
    PlayerInfo::getInstance()->setChapterStarRecord(2, 3);
    EXPECT_TRUE(manager()->enableSpeedup());
    EXPECT_EQ(manager()->getNextGameSettingSpeedScale(), 4);
    manager()->setGameSettingSpeedScale(4);
    EXPECT_EQ(manager()->getNextGameSettingSpeedScale(), 1);
}

TEST_F(BattleManagerTest, AssetListsKeepOneEntryAndIgnoreEmptyNames) {
    manager()->addImgAsync("a.png");
    manager()->addImgAsync("a.png");
    manager()->addArmatureAsync("");
    manager()->addArmatureAsync("hero_101");
    EXPECT_EQ(manager()->getImgPathVector().size(), 1u);
    EXPECT_EQ(manager()->getArmatureNameVector().size(), 1u);
    manager()->clearImgAndArmatureCache();
    EXPECT_TRUE(manager()->getImgPathVector().empty());
}

TEST_F(BattleManagerTest, SoundCooldownHoldsUntilTicksRunItDown) {
    startReplay(makeRecord({}, {}));
    EXPECT_TRUE(manager()->playSoundsEffect("hit.wav", 0.2f));
    EXPECT_FALSE(manager()->playSoundsEffect("hit.wav", 0.2f));
    frame(0.1f);
    runTicks(2);
    EXPECT_TRUE(manager()->playSoundsEffect("hit.wav", 0.2f));
}

}  // namespace
