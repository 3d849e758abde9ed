// A hero's faults mended: a dead altar hero fires no queued skill, a second skill without its record
// does nothing, and a side whose heroes are all dead has no power left.
#include <gtest/gtest.h>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "BattleFixture.h"
#include "Data/HeroInfo.h"
#include "Data/SkillInfo.h"

namespace {

using pmtest::BattleTest;

class HeroMendsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        startReplay(makeRecord({}, {}));
        frame(0.1f);
    }
};

TEST_F(HeroMendsTest, DeadAltarHeroFiresNoSkillQueuedBeforeItFell) {
    HeroBattleUnitItem* hero = spawn(false, 401);
    hero->setRage(2000);
    ASSERT_TRUE(hero->enablePlayingInitiativeSkill(true));
    hero->nextActionPlayingSkill();
    hero->changeHp(-hero->getHp(), false, false);
    ASSERT_TRUE(hero->isDead());
    runTicks(2);
    EXPECT_EQ(hero->getCurSkillInfo(), nullptr);
    EXPECT_EQ(hero->getRage(), 2000);
    EXPECT_FALSE(manager()->isPlayingBlackEffect());
    EXPECT_EQ(camp(false)->getAltarHeroRage(401), 2000);
    EXPECT_FALSE(hero->enablePlayingInitiativeSkill(true));
}

TEST_F(HeroMendsTest, SecondSkillWithoutItsRecordDoesNothing) {
    HeroInfo* info = makeHero(401);
    SkillInfo* unknown = SkillInfo::create();
    unknown->setFlag("NoSuchSkill");
    unknown->setLevel(1);
    info->setSkillInfo2(unknown);
    HeroBattleUnitItem* hero = camp(true)->createHeroBattleUnitItem(info, 1);
    hero->setRage(2000);
    EXPECT_FALSE(hero->enablePlayingInitiativeSkill(true));
    hero->playSkill(0.1f);
    EXPECT_EQ(hero->getCurSkillInfo(), nullptr);
    EXPECT_EQ(hero->getRage(), 2000);
}

TEST_F(HeroMendsTest, SideWhoseHeroesAllFellHasNoPowerAndTheEnemyGapIsTwo) {
    spawn(true, 103);
    HeroBattleUnitItem* first = idle(spawn(false, 103));
    HeroBattleUnitItem* second = idle(spawn(false, 103));
    // Blows of whole tens leave no truncation behind: only the killing blow's change is at stake.
    first->changeHp(-100, false, false);
    first->changeHp(-100, false, false);
    first->changeHp(-first->getHp(), false, false);
    ASSERT_TRUE(first->isDead());
    EXPECT_EQ(camp(false)->getTotalPower(), second->getTotalPower());
    // Many small blows each truncate to no change: the drift goes with the last hero.
    while (second->isAlive()) second->changeHp(-7, false, false);
    EXPECT_EQ(camp(false)->getTotalPower(), 0);
    EXPECT_FLOAT_EQ(camp(true)->getEnemyPopulationOrPowerGap(), 2.0f);
}

}  // namespace
