// A camp: energy with its remainder, the defence formation, control requests, timers, altar heroes,
// statistics and building upgrades.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/BattleStatisticsInfo.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroCreatingInfo.h"
#include "BattleFixture.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroPrototype.h"

namespace {

using pmtest::BattleTest;

// Checks what a camp does for its units and buildings: income, formation, orders, timed effects,
// training and upgrades. Most tests start a replay, while the one on recording starts a chapter
// and reads the points the camp writes. Orders, training and upgrades are requests that the
// battle's next tick carries out, so a test makes the request, runs a tick and then looks at the
// result. The first frame starts the clock, and requests that should take effect come after it.
// Timer tests skip the clock and call the camp's refresh methods with a time of their own.
class CampControllerTest : public BattleTest {
protected:
    // Units of camp A by column: column offset from the castle (slant removed) -> count.
    std::map<int, int> columns() {
        std::map<int, int> result;
        int centre = manager()->getCenterYPos();
        int initX = manager()->getInitPosX(true);
        for (HeroBattleUnitItem* unit : camp(true)->getHeroBattleUnitItemArray()) {
            const eng::Vec2& p = unit->getDefensePosition();
            // The formation leans forward by a third of the height above the centre line. A unit
            // 30 higher stands 10 further on, so taking that off gives both the same column
            // offset; rounding removes the float error.
            int offset = static_cast<int>(std::lround(p.x - initX - (p.y - centre) * 0.33333334f));
            result[offset] += 1;
        }
        return result;
    }
};

TEST_F(CampControllerTest, EnergyKeepsItsRemainderAndNeverGainsFractions) {
    // The starting buildings make 8 energy a second: 0.8 a tick, so four of every five ticks add 1.
    startReplay(makeRecord({}, {}));
    CampController* a = camp(true);
    int perSecond = 0;
    // The rate is added up from the buildings, so the assertion fails first if their configuration
    // changes and the numbers below no longer fit.
    for (BuildingInfo* building : a->getBuildingInfoArray()) perSecond += building->getEnergyGenSpeed();
    ASSERT_EQ(perSecond, 8);
    // This frame is tick 1: 0.8 energy is stored but no whole point shows yet, which is why the
    // loop starts at 2.
    frame(0.1f);
    EXPECT_EQ(a->getEnergy(), 0);
    int previous = 0;
    for (int tick = 2; tick <= 16; ++tick) {
        runTicks(1);
        int gained = a->getEnergy() - previous;
        previous = a->getEnergy();
        EXPECT_TRUE(gained == 0 || gained == 1) << tick;
        // Checked at ticks 6, 11 and 16: after 6 ticks 4.8 has come in and 4 shows. At tick 5 the
        // sum is a whole 4.0, where float rounding could tip the result.
        if (tick % 5 == 1) EXPECT_EQ(a->getEnergy(), tick / 5 * 4) << tick;
    }
    // Nothing has been spent, so the running total and the stock must agree.
    EXPECT_EQ(a->getTotalEnergyGained(), a->getEnergy());
}

TEST_F(CampControllerTest, DefenceFormationColumns) {
    struct Case {
        int prototypeId;  // 101 shoots (range 260), 103 strikes (range 60)
        int count;
        std::map<int, int> columns;
    };
    // Full columns stand 60 apart and the remainder goes into the column nearest the castle.
    // Thirty-three units in eight rows make four full columns and one unit left over; five in four
    // rows make one and one.
    const Case cases[] = {
        // Five ranged: four rows; the single unit of the short column stands at the castle.
        {101, 5, {{0, 1}, {60, 4}}},
        // Seventeen melee: six rows, columns of 5, 6, 6; the short column is shifted by 20.
        {103, 17, {{20, 5}, {80, 6}, {140, 6}}},
        // Thirty-three: eight rows, the last column holds one.
        {103, 33, {{0, 1}, {60, 8}, {120, 8}, {180, 8}, {240, 8}}},
    };
    for (const Case& c : cases) {
        // Units of the previous case would be counted in the formation, so each case gets a battle
        // of its own.
        BattleManager::destroyInstance();
        startReplay(makeRecord({}, {}));
        for (int i = 0; i < c.count; ++i) spawn(true, c.prototypeId);
        EXPECT_EQ(columns(), c.columns) << c.count;
    }
    // The short column of five ranged is the last of the sorted list, on the centre line.
    BattleManager::destroyInstance();
    startReplay(makeRecord({}, {}));
    for (int i = 0; i < 5; ++i) spawn(true, 101);
    // Index 4 is the fifth and last unit, the one left over after the full column of four.
    HeroBattleUnitItem* last = camp(true)->getHeroBattleUnitItemArray().at(4);
    EXPECT_EQ(last->getDefensePosition(), eng::Vec2(static_cast<float>(manager()->getInitPosX(true)),
                                                    static_cast<float>(manager()->getCenterYPos())));
    // Rows are 30 apart, upper rows further forward.
    HeroBattleUnitItem* top = camp(true)->getHeroBattleUnitItemArray().at(0);
    HeroBattleUnitItem* second = camp(true)->getHeroBattleUnitItemArray().at(1);
    EXPECT_EQ(top->getDefensePosition().y - second->getDefensePosition().y, 30.0f);
    // With a slant of a third, a row 30 higher stands about 10 further forward.
    EXPECT_GT(top->getDefensePosition().x, second->getDefensePosition().x);
}

TEST_F(CampControllerTest, ControlRequestAtClockZeroIsRecordedButNeverCarriedOut) {
    // A chapter is played live, so the camp's requests are written to the battle record, which the
    // test reads back.
    startChapter();
    CampController* a = camp(true);
    BattleRecord* record = manager()->getBattleRecord();
    a->setNextControlState(1);
    ASSERT_EQ(record->getRecordPointArray().size(), 1u);
    BattleRecordPoint* point = record->getRecordPointArray().at(0);
    // An order is stored as type 2, with the clock in milliseconds and the wanted state as its
    // first parameter.
    EXPECT_EQ(point->getRecordType(), 2);
    EXPECT_EQ(point->getTime(), 0);
    EXPECT_EQ(point->getParam1(), 1);
    runTicks(5);
    EXPECT_EQ(a->getCurControlState(), 0);
    // The same state is already requested, so this call adds no second point and does not revive
    // the first request.
    a->setNextControlState(1);
    EXPECT_EQ(record->getRecordPointArray().size(), 1u);
    runTicks(5);
    EXPECT_EQ(a->getCurControlState(), 0);

    // A request later on takes effect in the first tick after it.
    a->setNextControlState(2);
    a->setNextControlState(1);
    // Both new orders are recorded, although the second replaces the first before a tick has run.
    EXPECT_EQ(record->getRecordPointArray().size(), 3u);
    EXPECT_EQ(a->getCurControlState(), 0);
    // The last request counts: state 1 is set and state 2 is skipped.
    runTicks(1);
    EXPECT_EQ(a->getCurControlState(), 1);
    // Carrying out the attack order is what clears this flag.
    EXPECT_FALSE(a->getNeverAttacked());
}

TEST_F(CampControllerTest, UnitsJoiningADefendingCampHold) {
    startReplay(makeRecord({}, {}));
    frame(0.1f);
    // The clock must have left zero first, because an order given at zero is not carried out.
    runTicks(1);
    camp(true)->setNextControlState(2);
    runTicks(1);
    ASSERT_EQ(camp(true)->getCurControlState(), 2);
    // The camp is in state 2, but a unit that joins starts in state 0 and does not take over the
    // order.
    EXPECT_EQ(spawn(true, 103)->getCurControlState(), 0);
}

TEST_F(CampControllerTest, UsingATimedEffectAgainRestartsTheSameTimer) {
    startReplay(makeRecord({}, {}));
    CampController* a = camp(true);
    a->setTimer(CampTimerAttack, 5.0f, 20, "icon.png");
    CampControllerTimerInfo* timer = a->getTimer(CampTimerAttack);
    // Leaves 2 s of the 5, so a restart can be told apart from an extension, which would give 7.
    a->refreshTimer(3.0f);
    a->setTimer(CampTimerAttack, 5.0f, 30, "icon.png");
    // The object is reused, so a pointer taken before the second use still shows the current time.
    EXPECT_EQ(a->getTimer(CampTimerAttack), timer);
    EXPECT_FLOAT_EQ(timer->getLeftTime(), 5.0f);
    // The new value replaces the old one; 20 and 30 do not add up.
    EXPECT_EQ(a->getTimerValue(CampTimerAttack), 30);
    // 0.004 s are left, and so small a rest already counts as ended: the timer is gone and its
    // value reads 0.
    a->refreshTimer(4.996f);
    EXPECT_EQ(a->getTimer(CampTimerAttack), nullptr);
    EXPECT_EQ(a->getTimerValue(CampTimerAttack), 0);
}

TEST_F(CampControllerTest, AlertTimerWidensAlertDistanceUntilItEnds) {
    startReplay(makeRecord({}, {}));
    HeroBattleUnitItem* unit = spawn(true, 103);
    camp(true)->setTimer(CampTimerAlert, 2.2f, 0, "");
    // The wider distance reaches a unit that was on the field before the timer was set.
    EXPECT_EQ(unit->getAlertDistance(), 350);
    camp(true)->refreshTimer(2.2f);
    EXPECT_EQ(unit->getAlertDistance(), 100);
}

TEST_F(CampControllerTest, HealTimerHealsEverySecond) {
    startReplay(makeRecord({}, {}));
    HeroBattleUnitItem* unit = spawn(true, 103);
    // The loss makes room for the heal, which could not be seen at full hit points.
    unit->changeHp(-200, false, false);
    int hp = unit->getHp();
    camp(true)->setTimer(CampTimerHeal, 3.0f, 10, "");
    // Nine steps make 0.9 s, so nothing may happen yet; the tenth completes the second and brings
    // the first heal.
    for (int i = 0; i < 9; ++i) camp(true)->refreshOneSecBuffTimer(0.1f);
    EXPECT_EQ(unit->getHp(), hp);
    camp(true)->refreshOneSecBuffTimer(0.1f);
    // The timer's value of 10 is a percentage of total hit points, not a number of points.
    EXPECT_EQ(unit->getHp(), hp + unit->getTotalHp() / 10);
}

TEST_F(CampControllerTest, AltarHeroComesBackWithTheRageItDiedWith) {
    startReplay(makeRecord({}, {}));
    HeroBattleUnitItem* first = spawn(true, 401);
    EXPECT_EQ(first->getRage(), 0);
    EXPECT_TRUE(camp(true)->hasAltarHero(401));
    first->setRage(2000);
    // Dying by exactly the hit points left is enough to free the altar slot and store the rage
    // under the hero's id.
    first->changeHp(-first->getHp(), false, false);
    EXPECT_FALSE(camp(true)->hasAltarHero(401));
    EXPECT_EQ(camp(true)->getAltarHeroRage(401), 2000);
    HeroBattleUnitItem* again = spawn(true, 401);
    EXPECT_EQ(again->getRage(), 2000);
    // The returning hero is a new unit, the second of its kind, and not the first one revived.
    EXPECT_EQ(again->getIndex(), 2);
}

TEST_F(CampControllerTest, AltarHeroesWaitForTheAltarAndAreLimitedByItsLevel) {
    startReplay(makeRecord({{401, 1}, {402, 1}}, {}));
    CampController* a = camp(true);
    HeroCreatingInfo* first = a->getHeroCreatingInfo(401);
    // The altar starts at level 0, so bringing the heroes in the record does not unlock them.
    EXPECT_FALSE(first->isUnlocked());
    EXPECT_TRUE(a->getUnlockedHeroCreatingInfoArray().empty());
    a->getBuildingInfo(4)->setLevel(1);
    // The level was set directly instead of through an upgrade, so the unlock state is refreshed
    // by hand.
    a->refreshHeroCreatingInfoUnlockedState();
    EXPECT_TRUE(first->isUnlocked());
    EXPECT_EQ(a->getUnlockedHeroCreatingInfoArray().size(), 2u);
    EXPECT_TRUE(a->enableCreateAltarHero(402));
    spawn(true, 401);
    // 401 is refused because it is on the field, 402 because altar level 1 has room for one hero.
    // Level 2 makes room for the second, though both were unlocked before.
    EXPECT_FALSE(a->enableCreateAltarHero(401));
    EXPECT_FALSE(a->enableCreateAltarHero(402));
    a->getBuildingInfo(4)->setLevel(2);
    EXPECT_TRUE(a->enableCreateAltarHero(402));
}

TEST_F(CampControllerTest, TrainingRequestRunsOneTickLaterAndCostsEnergy) {
    startReplay(makeRecord({{103, 1}}, {}));
    CampController* a = camp(true);
    HeroCreatingInfo* creating = a->getHeroCreatingInfo(103);
    ASSERT_NE(creating, nullptr);
    EXPECT_TRUE(creating->isUnlocked());
    ASSERT_EQ(a->getUnlockedHeroCreatingInfoArray().size(), 1u);
    EXPECT_EQ(a->getUnlockedHeroCreatingInfoArray().at(0), creating);
    frame(0.1f);
    // 100 ticks at 8 energy a second bring in about 80, enough for the 50 asked for below.
    runTicks(100);
    int energy = a->getEnergy();
    ASSERT_GE(energy, 50);
    creating->nextActionCreateHeroBattleUnitItem();
    // A second request before the tick must not train a second unit.
    creating->nextActionCreateHeroBattleUnitItem();
    EXPECT_TRUE(a->getHeroBattleUnitItemArray().empty());
    runTicks(1);
    ASSERT_EQ(a->getHeroBattleUnitItemArray().size(), 1u);
    EXPECT_TRUE(creating->isBusy());
    EXPECT_EQ(a->getCurPopulation(), 1);
    EXPECT_LT(a->getEnergy(), energy);
    // Busy for the training cool-down of 5 s.
    creating->nextActionCreateHeroBattleUnitItem();
    // The request made while busy is dropped, not kept for later: the count is still one after
    // these ticks.
    runTicks(2);
    EXPECT_EQ(a->getHeroBattleUnitItemArray().size(), 1u);
    // With the two ticks above, 5.2 s have passed since training began, more than the cool-down.
    runTicks(50);
    EXPECT_FALSE(creating->isBusy());
}

TEST_F(CampControllerTest, BuildingUpgradeStartsOneTickLaterOnceAndFinishesInItsTime) {
    // The last two arguments are the levels of camps A and B.
    startReplay(makeRecord({}, {}, 3, 1));
    CampController* a = camp(true);
    BuildingInfo* castle = a->getBuildingInfo(5);
    BuildingInfo* altar = a->getBuildingInfo(4);
    EXPECT_EQ(altar->getLevel(), 0);
    EXPECT_EQ(castle->getLevel(), 1);
    frame(0.1f);
    // A minute of income pays for the upgrade; enableUpgrade confirms it before energy is
    // measured.
    runTicks(600);
    ASSERT_TRUE(castle->enableUpgrade());
    int energy = a->getEnergy();
    castle->nextActionUpgrading();
    castle->nextActionUpgrading();
    runTicks(1);
    EXPECT_TRUE(castle->isBusy());
    // The tick that starts the upgrade also brings income, so the difference may be slightly below
    // the price and is checked against wide bounds.
    int cost = energy - a->getEnergy();
    EXPECT_GT(cost, 0);
    // Without a configuration for the next level the bound is 0 and the check fails, so this also
    // proves that one exists.
    EXPECT_LT(cost, castle->getNextLevelBuildingConfig() ? 100000 : 0);
    while (castle->isBusy()) runTicks(1);
    // The level rises when the work is done, at the moment the building stops being busy.
    EXPECT_EQ(castle->getLevel(), 2);
    // The next castle level asks for other buildings first; the text names the first of them.
    EXPECT_NE(castle->getRequiresBuildingIconAndLevel(), "");
}

TEST_F(CampControllerTest, StatisticsListEveryHeroBroughtHighestFirst) {
    startReplay(makeRecord({{103, 1}, {101, 2}}, {}));
    CampController* a = camp(true);
    eng::RefVector<BattleStatisticsInfo> rows = a->getBattleStatisticsInfoArray(0);
    ASSERT_EQ(rows.size(), 2u);
    // Heroes that have done nothing yet are still listed, with a maximum of 0 that a caller must
    // not divide by.
    for (BattleStatisticsInfo* row : rows) {
        EXPECT_EQ(row->getValue(), 0);
        EXPECT_EQ(row->getMaxValue(), 0);
        EXPECT_TRUE(row->isPlayerA());
    }
    a->addHeroTrainingCount(101);
    a->addHeroTrainingCount(101);
    rows = a->getBattleStatisticsInfoArray(2);
    // 101 is second in the record but first here, because its two trainings outrank the none of
    // 103.
    EXPECT_EQ(rows.at(0)->getHeroPrototype()->getPrototypeId(), 101);
    EXPECT_EQ(rows.at(0)->getValue(), 2);
    EXPECT_EQ(rows.at(0)->getLevel(), 2);
    // The maximum is the highest value in the list and is the same on each row, so the row of 103
    // carries 2 as well.
    EXPECT_EQ(rows.at(1)->getMaxValue(), 2);
    EXPECT_EQ(a->getBattleStatisticsInfoArray(7).at(0)->getValue(), 0);
}

TEST_F(CampControllerTest, CastleOfALevelTwoCamp) {
    startReplay(makeRecord({}, {}, 2, 1));
    // The record's levels are 2 and 1, so the extra 239 hit points of camp A come from its one
    // higher level.
    EXPECT_EQ(camp(true)->getCampBattleUnitItem()->getTotalHp(), 6239);
    EXPECT_EQ(camp(false)->getCampBattleUnitItem()->getTotalHp(), 6000);
}

}  // namespace
