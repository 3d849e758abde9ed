// The camp AI: energy-building chances, attack or hold, and the training rotation.
#include <gtest/gtest.h>

#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/ConsumeEnergyAction.h"
#include "Battle/HeroCreatingInfo.h"
#include "BattleFixture.h"

namespace {

using pmtest::BattleTest;

TEST(CampAiChanceTest, EnergyBuildingChanceAtAnEvenGapRisesAgainEveryThirdLevel) {
    const struct {
        int level;
        float chance;
    } cases[] = {{1, 0.85f}, {2, 0.70f}, {3, 0.91f}, {4, 0.40f}, {5, 0.25f},
                 {6, 0.82f}, {7, -0.05f}, {8, -0.20f}, {9, 0.73f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CampController::getEnergyBuildingChance(c.level, 1.0f), c.chance, 1e-5f) << "level " << c.level;
    // Stronger or weaker sides shift the chance by the gap.
    EXPECT_NEAR(CampController::getEnergyBuildingChance(1, 1.5f), 1.85f, 1e-5f);
    EXPECT_NEAR(CampController::getEnergyBuildingChance(1, 0.8f), 0.25f, 1e-5f);
}

class CampAiTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Chapter 2: the enemy brings two heroes, the player's side none yet.
        startChapter(2);
    }
    CampController* ai() { return camp(false); }
};

TEST_F(CampAiTest, SmallArmiesDefendUntilTheyHaveAttackedOnce) {
    // Camp A has no heroes: the gap is 2.0, a clear attack by strength alone.
    ASSERT_FLOAT_EQ(ai()->getEnemyPopulationOrPowerGap(), 2.0f);
    const struct {
        int population, capacity;
        bool attackedBefore;
        int expected;
    } cases[] = {
        {8, 20, false, ControlDefense},   // 2P <= C and P < 9: hold whatever the gap
        {12, 30, false, ControlAttack},   // P >= 9: the normal thresholds apply
        {8, 20, true, ControlAttack},     // a small army that has attacked may attack again
    };
    for (const auto& c : cases) {
        BattleManager::destroyInstance();
        startChapter(2);
        if (c.attackedBefore) {
            ai()->setCurControlState(ControlAttack);
            ai()->setCurControlState(ControlStop);
        }
        ai()->setCurPopulation(c.population);
        ai()->setPopulationCapacity(c.capacity);
        ai()->refreshNextControlState();
        EXPECT_EQ(ai()->getNextControlState(), c.expected) << c.population << " of " << c.capacity;
    }
}

TEST_F(CampAiTest, AttackWaitsForHeroesStillWalkingBack) {
    HeroBattleUnitItem* unit = spawn(false, 103);
    unit->setCurControlState(ControlDefense);
    ai()->setCurPopulation(12);
    ai()->setPopulationCapacity(30);
    ai()->refreshNextControlState();
    EXPECT_EQ(ai()->getNextControlState(), ControlDefense);
    unit->setCurControlState(ControlStop);
    ai()->refreshNextControlState();
    EXPECT_EQ(ai()->getNextControlState(), ControlAttack);
}

TEST_F(CampAiTest, TheRotationWrapsFromTheLastUnlockedHeroToTheFirst) {
    const auto& unlocked = ai()->getUnlockedHeroCreatingInfoArray();
    ASSERT_GE(unlocked.size(), 2u);
    int last = static_cast<int>(unlocked.size()) - 1;
    for (HeroCreatingInfo* creating : unlocked) creating->setRecommendCount(0);
    unlocked.at(0)->setRecommendCount(3);
    unlocked.at(0)->setExtraInt(-1);
    // Starting at the last entry (nothing to train there) the walk goes on at index 0; a start
    // past the end begins there at once.
    for (int start : {last, last + 1}) {
        EXPECT_EQ(ai()->findNextHero(start, false), unlocked.at(0)) << start;
        EXPECT_EQ(unlocked.at(0)->getExtraInt(), 0);
    }
}

TEST_F(CampAiTest, AnAiSideWithoutTheAiFlagPlansNothing) {
    CampController* player = camp(true);
    player->setPopulationCapacity(30);
    player->setCurPopulation(12);
    player->refreshNextControlState();
    player->refreshNextConsumeEnergyAction();
    EXPECT_EQ(player->getNextControlState(), ControlStop);
    EXPECT_EQ(player->getNextConsumeEnergyAction()->getType(), 0);
}

}  // namespace
