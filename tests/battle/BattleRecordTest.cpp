// A kept battle: its JSON form and the player's list of kept records.
#include <gtest/gtest.h>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "BattleFixture.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Utils/Utils.h"

namespace {

using pmtest::BattleTest;

class BattleRecordTest : public BattleTest {};

// Short form for building a point; time is in milliseconds of battle clock, and the last argument
// of setWithParam() stays null.
BattleRecordPoint* point(int type, bool isPlayerA, int time, int param1, int param2) {
    BattleRecordPoint* p = BattleRecordPoint::create();
    p->setWithParam(type, isPlayerA, time, param1, param2, nullptr);
    return p;
}

TEST_F(BattleRecordTest, JsonRoundTripKeepsEverything) {
    BattleRecord* record = makeRecord({{401, 5}, {103, 2}}, {{101, 3}}, 7, 9, 120, 130);
    record->setRecordName("Chapter 4");
    record->setCreateTime(1234567890123LL);
    record->setTotalTime(245600);
    record->setWinner(1);
    BattleItemInfo* item = BattleItemInfo::create();
    item->setPrototypeId(1001);
    item->setItemCount(3);
    eng::RefVector<BattleItemInfo> items;
    items.pushBack(item);
    record->setPlayerABattleItemInfoArray(items);
    record->addRecordPoint(point(0, true, 0, 103, 1));
    record->addRecordPoint(point(2, false, 300, 1, 0));
    record->addRecordPoint(point(3, true, 300, 2, 0));

    Json::Value json = record->toJsonValue();
    std::string text = json.toStyledString();
    Json::Value parsed;
    ASSERT_TRUE(Utils::parseJsonText(text, parsed));
    BattleRecord* back = BattleRecord::createWithJsonValue(parsed);
    EXPECT_EQ(back->getVersion(), BattleRecord::kVersion);
    EXPECT_EQ(back->getRecordName(), "Chapter 4");
    EXPECT_EQ(back->getId(), record->getId());
    EXPECT_EQ(back->getCreateTime(), 1234567890123LL);
    EXPECT_EQ(back->getTotalTime(), 245600);
    EXPECT_EQ(back->getWinner(), 1);
    EXPECT_EQ(back->getPlayerALevel(), 7);
    EXPECT_EQ(back->getPlayerBLevel(), 9);
    EXPECT_EQ(back->getPlayerAEnergyGenBuff(), 120);
    EXPECT_EQ(back->getPlayerBHpBuff(), 130);
    EXPECT_EQ(back->getStar3TimeLimit(), 240000);
    EXPECT_EQ(back->getStar2TimeLimit(), 360000);
    ASSERT_EQ(back->getPlayerAHeroInfoArray().size(), 2u);
    HeroInfo* altar = back->getPlayerAHeroInfoArray().at(0);
    EXPECT_EQ(altar->getPrototypeId(), 401);
    EXPECT_EQ(altar->getLevel(), 5);
    ASSERT_NE(altar->getSkillInfo2(), nullptr);
    EXPECT_EQ(altar->getSkillInfo2()->getLevel(), record->getPlayerAHeroInfoArray().at(0)->getSkillInfo2()->getLevel());
    EXPECT_EQ(back->getPlayerBHeroInfoArray().at(0)->getPrototypeId(), 101);
    ASSERT_EQ(back->getPlayerABattleItemInfoArray().size(), 1u);
    EXPECT_EQ(back->getPlayerABattleItemInfoArray().at(0)->getPrototypeId(), 1001);
    EXPECT_EQ(back->getPlayerABattleItemInfoArray().at(0)->getItemCount(), 3);
    EXPECT_TRUE(back->getPlayerBBattleItemInfoArray().empty());
    ASSERT_EQ(back->getRecordPointArray().size(), 3u);
    BattleRecordPoint* second = back->getRecordPointArray().at(1);
    EXPECT_EQ(second->getRecordType(), 2);
    EXPECT_FALSE(second->getIsPlayerA());
    EXPECT_EQ(second->getTime(), 300);
    EXPECT_EQ(back->getRecordPointArray().at(2)->getParam1(), 2);
    EXPECT_TRUE(back->getRecordPointArray().at(0)->getIsPlayerA());
}

// A field of the wrong type or a missing one falls back to a default and does not reject the
// record: the number 5 as a name reads as an empty string, and absent hero arrays read as empty.
TEST_F(BattleRecordTest, ReadingIsLenient) {
    Json::Value json;
    ASSERT_TRUE(Utils::parseJsonText(
        R"({"record_name": 5, "total_time": 1500, "record_point_array": [{"is_player_a": 2, "time": 100}, 7]})", json));
    BattleRecord* record = BattleRecord::createWithJsonValue(json);
    EXPECT_EQ(record->getRecordName(), "");
    EXPECT_EQ(record->getTotalTime(), 1500);
    EXPECT_TRUE(record->getPlayerAHeroInfoArray().empty());
    // At least one, not exactly one: the stray 7 in the array is no object, and the test leaves
    // open whether it is dropped or becomes a point of its own.
    ASSERT_GE(record->getRecordPointArray().size(), 1u);
    // 2 is not 1: a point of player B.
    EXPECT_FALSE(record->getRecordPointArray().at(0)->getIsPlayerA());
    EXPECT_EQ(record->getRecordPointArray().at(0)->getTime(), 100);
}

// Each bad value is outside what its field can hold: 1e20 is beyond even 64 bits, and -3e12 is
// below the 32-bit range. Whole numbers written with a fraction, such as 2500.0, are in range and
// must still be read.
TEST_F(BattleRecordTest, NumbersOutOfRangeReadAsZeroInsteadOfFailing) {
    Json::Value json;
    ASSERT_TRUE(Utils::parseJsonText(R"({"record_id": 1e20, "winner": -3e12, "create_time": 1e300, "total_time": 2500.0,
        "star_3_time_limit": 240000.0, "record_point_array": [{"time": 5e15, "param1": 7}]})", json));
    BattleRecord* record = BattleRecord::createWithJsonValue(json);
    EXPECT_EQ(record->getId(), 0);
    EXPECT_EQ(record->getWinner(), 0);
    EXPECT_EQ(record->getCreateTime(), 0);
    EXPECT_EQ(record->getTotalTime(), 2500);
    EXPECT_EQ(record->getStar3TimeLimit(), 240000);
    ASSERT_EQ(record->getRecordPointArray().size(), 1u);
    EXPECT_EQ(record->getRecordPointArray().at(0)->getTime(), 0);
    // The bad time next to it becomes 0 without costing the point its other values.
    EXPECT_EQ(record->getRecordPointArray().at(0)->getParam1(), 7);
}

// Calling start() puts the cursor on the first point and next() moves it by one. After the last
// point the current one is null, which is how a caller knows that playback is over; with two
// points that takes two calls of next().
TEST_F(BattleRecordTest, PlaybackWalksThePointsInOrder) {
    BattleRecord* record = BattleRecord::create();
    record->addRecordPoint(point(0, true, 0, 1, 1));
    record->addRecordPoint(point(1, false, 100, 2, 0));
    record->start();
    EXPECT_EQ(record->getCurRecordPoint()->getTime(), 0);
    record->next();
    EXPECT_EQ(record->getCurRecordPoint()->getRecordType(), 1);
    record->next();
    EXPECT_EQ(record->getCurRecordPoint(), nullptr);
}

// The list runs from newest to oldest. Three adds give 2, 1, 0; the fourth is refused because the
// list is full, and nothing old is pushed out for it. Once record 0 is removed, record 3 fits and
// the list reads 3, 2, 1.
TEST_F(BattleRecordTest, KeptListHonoursItsCapacityAndSurvivesARestart) {
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setReplayCapacity(3);
    BattleRecord* records[4];
    for (int i = 0; i < 4; ++i) {
        records[i] = BattleRecord::create();
        records[i]->setRecordName(Utils::formatString("battle %d", i));
    }
    for (int i = 0; i < 3; ++i) player->addBattleRecord(records[i]);
    EXPECT_TRUE(player->hasReachedReplayCapacity());
    player->addBattleRecord(records[3]);
    ASSERT_EQ(player->getReplayCount(), 3);
    // Record 2 still in front shows that the refused record 3 did not get in.
    EXPECT_EQ(player->getBattleRecordArray().at(0), records[2]);
    // The test sets no create time, so a positive one must have been stamped by the code under
    // test.
    EXPECT_GT(records[2]->getCreateTime(), 0);

    player->removeBattleRecord(records[0]);
    player->addBattleRecord(records[3]);
    EXPECT_EQ(player->getBattleRecordArray().at(0), records[3]);

    // Destroying the instance stands for a restart: the next getInstance() has to read the list
    // from what was stored. The reloaded records are new objects, so they are told apart by name
    // and not by pointer.
    PlayerInfo::destroyInstance();
    PlayerInfo* reloaded = PlayerInfo::getInstance();
    ASSERT_EQ(reloaded->getReplayCount(), 3);
    EXPECT_EQ(reloaded->getBattleRecordArray().at(0)->getRecordName(), "battle 3");
    EXPECT_EQ(reloaded->getBattleRecordArray().at(2)->getRecordName(), "battle 1");
}

}  // namespace
