// What a won battle gives the player: chapter stars, victories and chests; event chests and rewards.
#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "BattleFixture.h"
#include "Data/ChestInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"

namespace {

using pmtest::BattleTest;

class VictoryTest : public BattleTest {
protected:
    // Takes far more hit points than a castle has, through the same call that battle damage uses.
    // The end of the battle is settled inside that call, so tests read stars, chests and records
    // straight after it with no further frame.
    void winNow() { camp(false)->getCampBattleUnitItem()->changeHp(-1000000, false, false); }
    void fillChestSlots() {
        // Tops up from whatever the player already holds, so it also works when an earlier victory
        // has left a chest, and it adds nothing when the slots are full.
        PlayerInfo* player = PlayerInfo::getInstance();
        while (player->getChestCount() < player->getChestMaxCount()) player->addChestInfo(ChestInfo::create());
    }
};

TEST_F(VictoryTest, FirstChapterVictoryGivesThreeStarsAndTheFirstHerosChest) {
    startChapter(1);
    frame(0.1f);
    runTicks(3);
    winNow();
    PlayerInfo* player = PlayerInfo::getInstance();
    EXPECT_EQ(manager()->getStarReward(), 3);
    EXPECT_EQ(player->getChapterStarRecord(1), 3);
    EXPECT_EQ(player->getChapterVictoryCount(1), 1);
    ChestInfo* chest = manager()->getChestInfoReward();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getChestType(), ChestInfo::kChapterChest);
    EXPECT_EQ(chest->getExtraInt(), 102);
    EXPECT_EQ(manager()->getBattleRecord()->getWinner(), 1);
    // Three ticks of 100 each make 300; the single frame before them adds nothing to the recorded
    // time.
    EXPECT_EQ(manager()->getBattleRecord()->getTotalTime(), 300);
}

TEST_F(VictoryTest, StarsNeverGoDownAndFullSlotsGiveNoChest) {
    PlayerInfo* player = PlayerInfo::getInstance();
    // The stored record is put above what this battle will earn. A win with 2 stars must then
    // leave the 3 in place, while the victory count still rises.
    player->setChapterStarRecord(3, 3);
    // The slots have to be full before the castle falls, because the chest is handed out at that
    // moment.
    fillChestSlots();
    startChapter(3);
    // An idle enemy: only the clock decides the stars here.
    camp(false)->setIsAI(false);
    frame(0.1f);
    // 2400 ticks of 0.1 s are 240 s of battle, long enough to bring the reward from 3 stars down
    // to 2.
    runTicks(2400);
    winNow();
    EXPECT_EQ(manager()->getStarReward(), 2);
    EXPECT_EQ(player->getChapterStarRecord(3), 3);
    EXPECT_EQ(player->getChapterVictoryCount(3), 1);
    EXPECT_EQ(manager()->getChestInfoReward(), nullptr);
}

TEST_F(VictoryTest, DefeatGivesNothingAndRecordsPlayerBAsWinner) {
    startChapter(1);
    frame(0.1f);
    camp(true)->getCampBattleUnitItem()->changeHp(-1000000, false, false);
    EXPECT_FALSE(manager()->getBattleInfo()->isVictory());
    // The winner is stored as 1 for player A and 0 for player B, so a defeat in a chapter records
    // 0.
    EXPECT_EQ(manager()->getBattleRecord()->getWinner(), 0);
    EXPECT_EQ(PlayerInfo::getInstance()->getChapterVictoryCount(1), 0);
}

TEST_F(VictoryTest, OwnCastleFallingDuringTheEndKeepsTheVictory) {
    startChapter(1);
    frame(0.1f);
    runTicks(3);
    winNow();
    // The fall of a castle only moves the battle to its ending state. Units and blows still count
    // during the countdown, which is how a second castle can fall after the result is settled.
    ASSERT_EQ(manager()->getBattleState(), BattleEnding);
    frame(0.1f);
    frame(0.1f);
    // A blow already under way when the enemy castle fell takes the player's castle too.
    camp(true)->getCampBattleUnitItem()->changeHp(-1000000, false, false);
    EXPECT_TRUE(manager()->getBattleInfo()->isVictory());
    EXPECT_EQ(manager()->getBattleRecord()->getWinner(), 1);
    // A count of 1 also shows that the second fall does not hand out the victory again.
    EXPECT_EQ(PlayerInfo::getInstance()->getChapterVictoryCount(1), 1);
    // The end countdown is not started again: 3.3 s after the first fall the battle has stopped.
    for (int i = 0; i < 31; ++i) frame(0.1f);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
}

TEST_F(VictoryTest, EventVictoryWithFullSlotsShowsNoChestOfAnEarlierBattle) {
    startChapter(1);
    frame(0.1f);
    runTicks(3);
    winNow();
    // The first battle must really leave a chest in the manager; otherwise the null expected after
    // the second battle would prove nothing.
    ASSERT_NE(manager()->getChestInfoReward(), nullptr);

    // Filled between the two battles, so the first can still give its chest and the second cannot.
    fillChestSlots();
    CrusadeEventInfo* event = PlayerInfo::getInstance()->getCrusadeEventInfo();
    ASSERT_NE(event, nullptr);
    event->active();
    // A crusade battle is set up by hand: the info gets its type and event first, then goes to the
    // manager, and only then do ready and startGame run, since both work from the info the manager
    // holds.
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleCrusade);
    info->setCrusadeEventInfo(event);
    manager()->setBattleInfo(info);
    manager()->ready();
    manager()->startGame();
    frame(0.1f);
    winNow();
    EXPECT_TRUE(info->isVictory());
    EXPECT_EQ(manager()->getChestInfoReward(), nullptr);
    EXPECT_EQ(manager()->getItemInfoReward(), nullptr);
}

TEST_F(VictoryTest, EventVictoryGivesTheEventChestOrNothingWhenSlotsAreFull) {
    PlayerInfo* player = PlayerInfo::getInstance();
    CrusadeEventInfo* event = player->getCrusadeEventInfo();
    ASSERT_NE(event, nullptr);
    event->active();
    // Read before the battle because winning moves the event on. The chest carries the index that
    // was fought, while the event itself then stands at index + 1.
    int index = event->getCurEventIndex();
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleCrusade);
    info->setCrusadeEventInfo(event);
    manager()->setBattleInfo(info);
    manager()->ready();
    manager()->startGame();
    frame(0.1f);
    winNow();
    ChestInfo* chest = manager()->getChestInfoReward();
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->getChestType(), ChestInfo::kEventChest);
    EXPECT_EQ(chest->getEventIndex(), index);
    EXPECT_EQ(event->getCurEventIndex(), index + 1);
    EXPECT_EQ(event->getLastBattleStarReward(), 3);

    fillChestSlots();
    // The reward is asked for directly a second time, now with full slots. It returns null and the
    // index stays at index + 1, so a victory without room for a chest does not use up a step of
    // the event.
    EXPECT_EQ(player->crusadeEventVictory(event), nullptr);
    EXPECT_EQ(event->getCurEventIndex(), index + 1);
}

}  // namespace
