// Battle items used one tick after the request, and recorded actions fed back in a replay.
#include <gtest/gtest.h>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroCreatingInfo.h"
#include "BattleFixture.h"
#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"

namespace {

using pmtest::BattleTest;

constexpr int kAttackUp = 204;       // sub type 3: attack +25 % for 15 s, 100 energy
constexpr int kAttackSpeedUp = 203;  // sub type 2

// Counts the points already stored in the record, whether or not a tick has run since they were
// added.
int countPoints(BattleRecord* record, int type) {
    int count = 0;
    for (BattleRecordPoint* point : record->getRecordPointArray())
        if (point->getRecordType() == type) ++count;
    return count;
}

// Returns the camp's own last entry rather than the local object, so callers act on whatever item
// the camp really holds. The 1000 energy is added so that a refused use cannot be put down to a
// lack of energy.
BattleItemInfo* giveItem(CampController* camp, int prototypeId, int count) {
    BattleItemInfo* item = BattleItemInfo::create();
    item->setPrototypeId(prototypeId);
    item->setItemCount(count);
    eng::RefVector<BattleItemInfo> items;
    items.pushBack(item);
    camp->setBattleItemInfoArray(items);
    camp->changeEnergy(1000);
    return camp->getBattleItemInfoArray().at(camp->getBattleItemInfoArray().size() - 1);
}

// An id the player has no entry for counts as 0, so callers can subtract the result without a null
// check.
int ownedCount(int prototypeId) {
    ItemInfo* owned = PlayerInfo::getInstance()->getItemInfo(prototypeId);
    return owned ? owned->getCount() : 0;
}

using ItemTest = BattleTest;

TEST_F(ItemTest, TwoRequestsWithinATickRecordOnePointAndUseTheItemOnce) {
    startChapter();
    runTicks(1);
    BattleItemInfo* item = giveItem(camp(false), kAttackUp, 1);
    item->nextActionUse();
    item->nextActionUse();
    // No tick has run since the two requests, so the point comes from the request itself and not
    // from the use of the item.
    EXPECT_EQ(countPoints(manager()->getBattleRecord(), BattleRecordPoint::RecordUseItem), 1);
    runTicks(1);
    EXPECT_EQ(item->getItemCount(), 0);
    EXPECT_TRUE(item->isBusy());
    EXPECT_FALSE(item->fitUseConditionExceptEnergy());
    EXPECT_EQ(camp(false)->getTimerValue(3), 25);
    // This unit appears after the item was used and still gets the bonus, so the effect belongs to
    // the camp for its duration and not just to the units that stood there at the time.
    HeroBattleUnitItem* unit = spawn(false, 103);
    // Repeats the float product and the cut to int, because a rounded or all-integer formula could
    // differ by one.
    EXPECT_EQ(unit->getCurAttack(), static_cast<int>(static_cast<float>(unit->getAttack()) * 1.25f));
}

TEST_F(ItemTest, OnlyPlayerAUsesOutsideAReplayTakeFromTheInventory) {
    // In each row the battle counts 2 items and the player owns 1. A use always takes one from the
    // battle, and ownedAfter tells whether it took one from the inventory too.
    const struct {
        bool replay, isPlayerA;
        int ownedAfter;
    } cases[] = {{false, true, 0}, {false, false, 1}, {true, true, 1}};
    for (const auto& c : cases) {
        BattleManager::destroyInstance();
        // changeItem takes a difference: after the first row the player owns 0 and gets +1, after
        // the second row still owns 1 and gets 0. Each row thus starts with exactly one.
        PlayerInfo::getInstance()->changeItem(kAttackSpeedUp, 1 - ownedCount(kAttackSpeedUp), false);
        if (c.replay) startReplay(makeRecord({}, {}));
        else startChapter();
        runTicks(1);
        BattleItemInfo* item = giveItem(camp(c.isPlayerA), kAttackSpeedUp, 2);
        item->nextActionUse();
        runTicks(1);
        EXPECT_EQ(item->getItemCount(), 1) << c.replay << c.isPlayerA;
        EXPECT_EQ(ownedCount(kAttackSpeedUp), c.ownedAfter) << c.replay << c.isPlayerA;
    }
    // Player A with an empty inventory cannot use what the battle still counts.
    BattleManager::destroyInstance();
    PlayerInfo::getInstance()->changeItem(kAttackSpeedUp, -ownedCount(kAttackSpeedUp), false);
    startChapter();
    BattleItemInfo* item = giveItem(camp(true), kAttackSpeedUp, 2);
    EXPECT_EQ(ownedCount(kAttackSpeedUp), 0);
    EXPECT_FALSE(item->fitUseConditionExceptEnergy());
}

using ReplayTest = BattleTest;

TEST_F(ReplayTest, APointAtTimeZeroIsAppliedInTheFirstTickButTrainsNothing) {
    const struct {
        int time;
        size_t trained;
    } cases[] = {{0, 0}, {100, 1}};
    for (const auto& c : cases) {
        BattleManager::destroyInstance();
        BattleRecord* record = makeRecord({}, {{103, 1}});
        BattleRecordPoint* point = BattleRecordPoint::create();
        point->setWithParam(BattleRecordPoint::RecordCreateHero, false, c.time, 103, 1, nullptr);
        record->addRecordPoint(point);
        startReplay(record);
        camp(false)->changeEnergy(1000);
        // A single step of 0.1 s: the point at time 0 is applied in it, the one at 100 is not yet,
        // which the index shows.
        frame(0.1f);
        EXPECT_EQ(record->getIndex(), c.time == 0 ? 1 : 0);
        // Long enough for the point at 100 to be applied and its unit to appear. In the row with
        // time 0 it shows that no unit arrives late either.
        runTicks(4);
        EXPECT_EQ(record->getIndex(), 1);
        EXPECT_EQ(camp(false)->getHeroBattleUnitItemArray().size(), c.trained) << c.time;
    }
}

TEST_F(ReplayTest, PointsOfBothCampsAtOneTimeAreAppliedInTheSameTick) {
    BattleRecord* record = makeRecord({{103, 1}}, {{103, 1}});
    const struct {
        int type;
        bool isPlayerA;
        int param1;
    } points[] = {{BattleRecordPoint::RecordCreateHero, true, 103},
                  {BattleRecordPoint::RecordCreateHero, false, 103},
                  {BattleRecordPoint::RecordPlaySkill, false, 99}};  // no such unit: ignored
    for (const auto& p : points) {
        BattleRecordPoint* point = BattleRecordPoint::create();
        point->setWithParam(p.type, p.isPlayerA, 200, p.param1, 0, nullptr);
        record->addRecordPoint(point);
    }
    startReplay(record);
    camp(true)->changeEnergy(1000);
    camp(false)->changeEnergy(1000);
    runTicks(2);
    EXPECT_EQ(manager()->getBattleGameTime(), 200);
    // The skill point naming no unit is counted too; a point without effect still has to be
    // passed, or the ones after it would wait behind it.
    EXPECT_EQ(record->getIndex(), 3);
    // At 200 ms both camps only hold the hero as pending, stamped with the time of the point. The
    // units themselves appear in the tick after.
    for (bool side : {true, false}) EXPECT_EQ(camp(side)->getHeroCreatingInfo(103)->getPendingActionTime(), 200);
    runTicks(1);
    for (bool side : {true, false}) EXPECT_EQ(camp(side)->getHeroBattleUnitItemArray().size(), 1u);
}

}  // namespace
