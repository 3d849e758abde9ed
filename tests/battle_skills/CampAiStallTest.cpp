// Plans the camp AI can never carry out are neither made nor kept, so a side never stops spending.
#include <gtest/gtest.h>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/ConsumeEnergyAction.h"
#include "Battle/HeroCreatingInfo.h"
#include "BattleFixture.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroInfo.h"

namespace {

using pmtest::BattleTest;

constexpr int kEnergyBoost = 201;  // sub type 1, 30 energy, 40 s cool-down

class CampAiStallTest : public BattleTest {
protected:
    CampController* ai() { return camp(false); }
    ConsumeEnergyAction* plan() { return ai()->getNextConsumeEnergyAction(); }
};

TEST_F(CampAiStallTest, TheLastUseOfAnItemLeavesNoPlanOnIt) {
    startChapter(2);
    runTicks(2);
    BattleItemInfo* item = BattleItemInfo::create();
    item->setPrototypeId(kEnergyBoost);
    item->setItemCount(1);
    eng::RefVector<BattleItemInfo> items;
    items.pushBack(item);
    ai()->setBattleItemInfoArray(items);
    item = ai()->getBattleItemInfoArray().at(0);
    ai()->changeEnergy(1000);
    ai()->refreshNextConsumeEnergyAction();
    ASSERT_EQ(plan()->getType(), 3);
    ai()->checkNextConsumeEnergyAction();
    // The use is paid for (and re-planned) a tick later, before its count drops; the energy gains
    // that follow must find another plan. With no enemy hero the gap is 2.0, which keeps an item plan.
    runTicks(5);
    ASSERT_EQ(item->getItemCount(), 0);
    EXPECT_NE(plan()->getExtra(), item);
    ai()->getNextConsumeEnergyAction()->setType(3);
    ai()->getNextConsumeEnergyAction()->setExtra(item);
    ai()->checkNeedRefreshNextConsumeEnergyAction();
    EXPECT_NE(plan()->getExtra(), item);
}

TEST_F(CampAiStallTest, AnAltarHeroWhoseUnitLivesIsNeitherPlannedNorKept) {
    startChapter(81);
    ai()->getBuildingInfo(4)->setLevel(1);
    ai()->refreshHeroCreatingInfoUnlockedState();
    HeroCreatingInfo* altar = nullptr;
    for (HeroCreatingInfo* creating : ai()->getUnlockedHeroCreatingInfoArray()) {
        creating->setRecommendCount(0);
        if (!altar && creating->getHeroInfo()->isAltarHero()) altar = creating;
    }
    ASSERT_NE(altar, nullptr);
    ASSERT_TRUE(ai()->enableCreateAltarHero(altar->getHeroInfo()->getPrototypeId()));
    altar->setRecommendCount(1);
    spawn(false, altar->getHeroInfo()->getPrototypeId());
    ASSERT_FALSE(altar->fitOtherCondtion());
    // The only candidate left: neither pass of the walk may pick it, and the energy-free reason
    // would make a training plan on it wait for ever.
    for (bool limitToRecommend : {true, false}) EXPECT_EQ(ai()->findNextHero(0, limitToRecommend), nullptr);
    ai()->getNextConsumeEnergyAction()->setType(1);
    ai()->getNextConsumeEnergyAction()->setExtra(altar);
    ai()->checkNeedRefreshNextConsumeEnergyAction();
    EXPECT_NE(plan()->getExtra(), altar);
}

TEST_F(CampAiStallTest, WithNothingElseToSpendOnTheHouseIsBuilt) {
    startChapter(81);
    runTicks(2);
    // No hero to train and every other building upgrading or waiting for another's level: the house
    // (otherwise built only near full capacity) is the one upgrade that can still unblock the side.
    ai()->changeEnergy(100000);
    for (BuildingInfo* building : ai()->getBuildingInfoArray())
        if (building->getBuildingType() != 2) building->beginUpgrading();
    for (HeroCreatingInfo* creating : ai()->getUnlockedHeroCreatingInfoArray()) creating->setRecommendCount(0);
    ai()->refreshNextUpgradeBuildingAction();
    EXPECT_EQ(plan()->getType(), 2);
    EXPECT_EQ(plan()->getExtra(), ai()->getBuildingInfo(2));
}

}  // namespace
