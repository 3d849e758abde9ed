/*
 * Checks what survives in the player's save file by changing a player, saving, dropping it with
 * restart() and letting the next player() load the file again. Some tests edit the JSON or the raw
 * bytes in between, which works because loading waits for that next player() call. Expected
 * amounts follow from the new player's 500 gold, 50 diamonds and 10 keys and from the fixture's
 * tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Data/ChestInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/PlayerProabilityInfo.h"
#include "PlayerFixture.h"
#include "Platform/AdManager.h"
#include "Utils/Utils.h"

namespace {

using SaveTest = pmtest::PlayerTest;

TEST_F(SaveTest, FirstStartMakesTheNewPlayerAndWritesTheFile) {
    // Without this check, a file left from before would turn the test into one of loading rather
    // than of a first start.
    ASSERT_FALSE(std::filesystem::exists(saveFilePath()));
    PlayerInfo* p = player();
    EXPECT_EQ(p->getLevel(), 1);
    EXPECT_EQ(p->getExp(), 0);
    EXPECT_EQ(p->getGold(), 500);
    EXPECT_EQ(p->getDiamond(), 50);
    EXPECT_EQ(p->getKeyCount(), 10);
    // This and the chest limit come from replay_init_capacity and chest_init_capacity in the
    // fixture's settings.
    EXPECT_EQ(p->getReplayCapacity(), 5);
    EXPECT_EQ(p->getChestMaxCount(), 4);
    EXPECT_EQ(p->getChestCount(), 0);
    ASSERT_EQ(p->getHeroCardInfoArray().size(), 1u);
    HeroCardInfo* card = p->getHeroCardInfoArray().at(0);
    EXPECT_EQ(card->getPrototypeId(), 103);
    EXPECT_EQ(card->getLevel(), 1);
    EXPECT_EQ(card->getCardCount(), 1);
    EXPECT_FALSE(card->getIsNewHero());
    EXPECT_EQ(p->getTavernHeroIdVector(), std::vector<int>{103});
    EXPECT_TRUE(p->getAltarHeroIdVector().empty());
    EXPECT_GT(p->getPlayerId(), 0);
    EXPECT_EQ(p->getCreateTime(), now());
    // The test never calls save(), so creating the player must have written the file.
    EXPECT_TRUE(std::filesystem::exists(saveFilePath()));
    EXPECT_EQ(p->getCrusadeEventInfo()->getStartTime(), 0);
}

// Starting from 500 gold and 50 diamonds, the changes give 500 + 1234 = 1734 and 50 - 7 = 43.
TEST_F(SaveTest, MaskedAmountsAreSavedMaskedAndRoundTrip) {
    player()->changeGold(1234);
    player()->changeDiamond(-7);
    player()->setExp(250);
    player()->save();
    const Json::Value root = readSave();
    // The number is read as a double and cast back, so the comparison also needs the masked value
    // to pass through a double without loss.
    EXPECT_EQ(static_cast<long long>(root["gold"].asDouble()), Utils::encryptLongValue(1734));
    EXPECT_EQ(static_cast<long long>(root["diamond"].asDouble()), Utils::encryptLongValue(43));
    EXPECT_EQ(static_cast<long long>(root["exp"].asDouble()), Utils::encryptLongValue(250));
    // Guards the checks above, which would also pass if masking returned its input unchanged.
    EXPECT_NE(root["gold"].asDouble(), 1734.0);
    EXPECT_EQ(root["key_count"].asInt(), Utils::encryptIntValue(10));
    const int playerId = player()->getPlayerId();

    restart();
    EXPECT_EQ(player()->getGold(), 1734);
    EXPECT_EQ(player()->getDiamond(), 43);
    EXPECT_EQ(player()->getExp(), 250);
    // The level was never set directly: 250 experience lies between the totals 100 and 300 of the
    // level table.
    EXPECT_EQ(player()->getLevel(), 2);
    EXPECT_EQ(player()->getPlayerId(), playerId);
    EXPECT_EQ(player()->getHeroCardInfo(103)->getCardCount(), 1);
}

// Puts at least one entry into each kind of record checked below, with values that differ from a
// new player's, so a record that was not loaded shows up.
TEST_F(SaveTest, EveryRecordOfTheSaveReadsBack) {
    PlayerInfo* p = player();
    p->addHeroCard(106, 3);
    p->setBattleHeroIdVector({106, 103}, false);
    ChestInfo* chest = ChestInfo::create();
    chest->setTier(1);
    chest->setChapterId(4);
    p->addChestInfo(chest);
    p->changeItem(301, 2, false);
    // Two calls on the same key, so the index expected after loading is 2.
    p->checkFitProability("chest_0", 16);
    p->checkFitProability("chest_0", 16);
    p->setCounter(CounterCrusadeEventVictory, 4);
    p->saveOtherGuide(7);
    winChapters(3, 2);
    p->save();

    restart();
    p = player();
    EXPECT_EQ(p->getHeroCardInfo(106)->getCardCount(), 3);
    EXPECT_TRUE(p->getHeroCardInfo(106)->getIsNewHero());
    // Hero 106 is purple and belongs to the altar, while the starting hero 103 stays in the
    // tavern; the two lists must not mix after loading.
    EXPECT_EQ(p->getAltarHeroIdVector(), std::vector<int>{106});
    EXPECT_EQ(p->getTavernHeroIdVector(), std::vector<int>{103});
    ASSERT_EQ(p->getChestCount(), 1);
    EXPECT_EQ(p->getChestInfoArray().at(0)->getChapterId(), 4);
    EXPECT_EQ(p->getChestInfoArray().at(0)->getId(), chest->getId());
    EXPECT_EQ(p->getItemInfo(301)->getCount(), 2);
    ASSERT_NE(p->getProabilityInfo("chest_0"), nullptr);
    EXPECT_EQ(p->getProabilityInfo("chest_0")->getIndex(), 2);
    EXPECT_EQ(p->getCounter(CounterCrusadeEventVictory), 4);
    EXPECT_TRUE(p->hasFinishedOtherGuide(7));
    // Asking about a guide that was never saved leaves an entry for it with value 0. The save
    // below therefore holds two entries, 7 and then 9, so this call has to come before it.
    EXPECT_FALSE(p->hasFinishedOtherGuide(9));
    p->save();
    const Json::Value guides = readSave()["other_guide_finished_pid"];
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_EQ(guides[1]["pid"].asInt(), 9);
    EXPECT_EQ(guides[1]["value"].asInt(), 0);
    // Three chapters with 2 stars each give 6, and the last chapter is 4, the one after the last
    // win.
    EXPECT_EQ(p->getTotalStarReward(), 6);
    EXPECT_EQ(p->getLastChapteId(), 4);
}

TEST_F(SaveTest, KeysRegainedWhileTheGameWasClosedAreAppliedAndSavedAtStart) {
    // Leaves 10 - 4 = 6 keys, below the maximum, so that there is room to regain some.
    player()->changeKeysCount(-4, true);
    player()->save();
    restart();
    // A key takes 30 minutes, so this is time for two and 6 becomes 8; the extra second keeps the
    // test off the exact boundary. It runs after restart(), while no player is loaded.
    advance(2 * 30 * 60000 + 1000);
    EXPECT_EQ(player()->getKeyCount(), 8);
    // Read without a save() from the test, so the load in the line above must have written the
    // regained keys itself.
    EXPECT_EQ(readSave()["key_count"].asInt(), Utils::encryptIntValue(8));
}

// The time is checked through the file alone: a load followed by a save must write back what was
// read.
TEST_F(SaveTest, TheShareTimeIsReadWhenPresentAndZeroWhenMissing) {
    player();
    Json::Value root = readSave();
    root["last_get_facebook_share_reward_time"] = 123456789.0;
    // The edit is made while the old player is still in memory, so the test relies on restart()
    // not saving on its way out.
    writeSave(root);
    restart();
    player()->save();
    EXPECT_EQ(readSave()["last_get_facebook_share_reward_time"].asDouble(), 123456789.0);

    root = readSave();
    root.removeMember("last_get_facebook_share_reward_time");
    writeSave(root);
    restart();
    player()->save();
    EXPECT_EQ(player()->getGold(), 500);
    EXPECT_EQ(readSave()["last_get_facebook_share_reward_time"].asDouble(), 0.0);
}

// An empty object is a readable save, unlike a missing or broken file, so this goes through
// loading with a default for each absent key.
TEST_F(SaveTest, ASaveWithEveryKeyMissingLoadsTheNewPlayerAmounts) {
    player();
    restart();
    writeSave(Json::Value(Json::objectValue));
    PlayerInfo* p = player();
    EXPECT_EQ(p->getExp(), 0);
    EXPECT_EQ(p->getLevel(), 1);
    EXPECT_EQ(p->getGold(), 500);
    EXPECT_EQ(p->getDiamond(), 50);
    EXPECT_EQ(p->getKeyCount(), 10);
    EXPECT_EQ(p->getReplayCapacity(), 5);
    EXPECT_EQ(p->getChestMaxCount(), 4);
    EXPECT_EQ(p->getTaxPoints(), 0);
    EXPECT_EQ(p->getGoldCache(), 0);
    EXPECT_GT(p->getPlayerId(), 0);
    // The upper bound catches an id that was unmasked from a missing value instead of being newly
    // made.
    EXPECT_LT(p->getPlayerId(), 1000);
    EXPECT_EQ(p->getCreateTime(), now());
    ASSERT_EQ(p->getHeroCardInfoArray().size(), 1u);
    EXPECT_EQ(p->getHeroCardInfo(103)->getCardCount(), 1);
    EXPECT_EQ(p->getTavernHeroIdVector(), std::vector<int>{103});
    EXPECT_EQ(p->getChestCount(), 0);
    ASSERT_NE(p->getCrusadeEventInfo(), nullptr);
    EXPECT_EQ(p->getCrusadeEventInfo()->getHpBuff(), 100);
}

// Each added record carries only the key that identifies it, so its other fields have to come from
// defaults. Identifying ids are masked as in a real save, while the luck type and the counter type
// are plain.
TEST_F(SaveTest, RecordsWithMissingMaskedFieldsLoadTheirNewValues) {
    player();
    restart();
    Json::Value root = readSave();
    Json::Value card(Json::objectValue);
    card["prototype_id"] = Utils::encryptIntValue(104);
    root["hero_card_info_array"].append(card);
    Json::Value chest(Json::objectValue);
    chest["chest_type"] = Utils::encryptIntValue(ChestInfo::kChapterChest);
    root["chest_info_array"].append(chest);
    Json::Value item(Json::objectValue);
    item["prototype_id"] = Utils::encryptIntValue(301);
    root["item_info_array"].append(item);
    Json::Value luck(Json::objectValue);
    luck["type"] = "chest_0";
    root["proability_info_array"].append(luck);
    Json::Value counter(Json::objectValue);
    counter["counter_type"] = CounterCrusadeEventVictory;
    root["counter_array"].append(counter);
    root["crusade_event_info"] = Json::Value(Json::objectValue);
    writeSave(root);
    // The ad counters live in a file of their own. It is written after restart() has dropped
    // AdManager and before anything loads it, and asserted because a failed write would leave the
    // last check below testing nothing.
    ASSERT_TRUE(Utils::saveFileWithString("{}", "data/ad_manager.db", false, true));

    PlayerInfo* p = player();
    HeroCardInfo* loaded = p->getHeroCardInfo(104);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getLevel(), 1);
    // Zero, not the 1 of the starting hero: a loaded card without a count is not given one.
    EXPECT_EQ(loaded->getCardCount(), 0);
    EXPECT_FALSE(loaded->isUpgrading());
    ASSERT_EQ(p->getChestCount(), 1);
    EXPECT_EQ(p->getChestInfoArray().at(0)->getTier(), 0);
    EXPECT_EQ(p->getChestInfoArray().at(0)->getChapterId(), 0);
    ASSERT_NE(p->getItemInfo(301), nullptr);
    EXPECT_EQ(p->getItemInfo(301)->getCount(), 0);
    ASSERT_NE(p->getProabilityInfo("chest_0"), nullptr);
    EXPECT_EQ(p->getProabilityInfo("chest_0")->getIndex(), 0);
    EXPECT_EQ(p->getProabilityInfo("chest_0")->getSuccessFullTimes(), 0);
    EXPECT_EQ(p->getCounter(CounterCrusadeEventVictory), 0);
    EXPECT_EQ(p->getCrusadeEventInfo()->getEnergyGenBuff(), 100);
    EXPECT_EQ(p->getCrusadeEventInfo()->getCurEventIndex(), 0);
    EXPECT_EQ(AdManager::getInstance()->getCurRoundAdPlayTimes(), 0);
}

// The gold is raised to 9500 first, so finding 500 afterwards can only mean a new player.
TEST_F(SaveTest, ABrokenSaveIsKeptAsideAndANewPlayerStarts) {
    player()->changeGold(9000);
    player()->save();
    restart();
    std::string bytes;
    {
        std::ifstream in(saveFilePath(), std::ios::binary);
        // Stream buffer iterators copy the raw bytes, including whitespace that formatted reading
        // would skip. The block closes the file before it is written again.
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(bytes.empty());
    std::string broken = bytes;
    // XOR with a nonzero value always changes the byte, so the file differs from the saved one
    // whatever its first byte was.
    broken[0] = static_cast<char>(broken[0] ^ 0x5a);
    {
        // The block closes and flushes the stream before player() reads the file.
        std::ofstream out(saveFilePath(), std::ios::binary | std::ios::trunc);
        out << broken;
    }
    PlayerInfo* p = player();
    EXPECT_EQ(p->getGold(), 500);
    const std::string damaged = dataDir() + "player/player_info.db.damaged";
    ASSERT_TRUE(std::filesystem::exists(damaged));
    std::ifstream kept(damaged, std::ios::binary);
    // The damaged copy must match byte for byte, which shows that it was set aside as it was and
    // not rewritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), broken);
    EXPECT_TRUE(readSave().isObject());
}

}  // namespace
