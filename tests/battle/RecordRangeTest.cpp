// A kept record is a file that may have been edited: its levels and buffs stay within the game's.
#include <gtest/gtest.h>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "BattleFixture.h"
#include "Manager/GlobalManager.h"

namespace {

using RecordRangeTest = pmtest::BattleTest;

// The record starts as a valid one and is edited as JSON, so loading meets the same bad values
// that a changed file would bring.
TEST_F(RecordRangeTest, EditedLevelsAndBuffsAreBroughtWithinTheGameAndTheReplayHasCastles) {
    Json::Value value = makeRecord({{103, 1}}, {{103, 1}})->toJsonValue();
    // Each field goes wrong in its own way: a level far too high, a level below zero, a buff far
    // too large, and text where a number belongs.
    value["player_a_level"] = 1513920134;
    value["player_b_level"] = -5;
    value["player_a_hp_buff"] = 1e12;
    value["player_b_energy_gen_buff"] = "fast";
    BattleRecord* record = BattleRecord::createWithJsonValue(value);
    // The upper limit comes from the size of the level table, so the test still holds when the
    // table grows. The level of -5 rises to 0.
    const int lastLevel = static_cast<int>(GlobalManager::getInstance()->getPlayerLevelConfigArray().size());
    EXPECT_EQ(record->getPlayerALevel(), lastLevel);
    EXPECT_EQ(record->getPlayerBLevel(), 0);
    EXPECT_EQ(record->getPlayerAHpBuff(), 1000);
    EXPECT_EQ(record->getPlayerBEnergyGenBuff(), 0);
    // Hit points above zero on both sides show that the corrected levels, the table's last and 0,
    // each still yield a castle.
    startReplay(record);
    EXPECT_GT(camp(true)->getCampBattleUnitItem()->getHp(), 0);
    EXPECT_GT(camp(false)->getCampBattleUnitItem()->getHp(), 0);
}

}  // namespace
