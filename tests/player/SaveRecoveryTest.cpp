#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Battle/BattleRecord.h"
#include "Data/ChestInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/ItemInfo.h"
#include "Data/JsonRead.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "Platform/AdManager.h"
#include "PlayerFixture.h"
#include "Utils/Utils.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing copy shows up as a failed
// comparison.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. ofstream creates no folders, so the folder of path must exist
// already.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveRecoveryTest : public pmtest::PlayerTest {
protected:
    // The working directory belongs to the whole process, so tests run later would inherit it.
    // _oldCwd is empty unless useRelativeDataDir ran, and a failed return is reported without
    // skipping the base class's own teardown.
    void TearDown() override {
        if (!_oldCwd.empty() && ::chdir(_oldCwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << _oldCwd;
        pmtest::PlayerTest::TearDown();
    }
    // Starts the game again from nothing but the files, data directory asked anew.
    void coldStart() {
        restart();
        GameConfig::destroyInstance();
    }
    // Runs from inside the data directory's parent with the data directory given as "rel".
    void useRelativeDataDir() {
        // Has to be read before the chdir below, since TearDown returns to it. From then on "rel"
        // means dataDir() + "rel/".
        _oldCwd = std::filesystem::current_path().string();
        ASSERT_EQ(::chdir(dataDir().c_str()), 0);
        setenv("PEBBLEMARCH_DATA_DIR", "rel", 1);
        coldStart();
    }

private:
    std::string _oldCwd;
};

TEST_F(SaveRecoveryTest, ARelativeDataDirectoryKeepsSaveSettingsAndRecordsAcrossStarts) {
    useRelativeDataDir();
    // A new player has 500 gold, so 1200 is expected after the restart.
    player()->changeGold(700);
    player()->save();
    const int playerId = player()->getPlayerId();
    BattleRecord* record = BattleRecord::create();
    player()->addBattleRecord(record);
    ASSERT_TRUE(std::filesystem::exists(dataDir() + "rel/player/player_info.db"));

    coldStart();
    EXPECT_EQ(player()->getGold(), 1200);
    EXPECT_EQ(player()->getPlayerId(), playerId);
    EXPECT_EQ(player()->getBattleRecordArray().size(), 1u);
    // A copy set aside here would mean that the load had taken a sound save for a damaged one.
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "rel/player/player_info.db.damaged"));
    // Asked once: moving elsewhere later does not move the player's files.
    EXPECT_EQ(GameConfig::getInstance()->getDataPath(), dataDir() + "rel/");
    ASSERT_EQ(::chdir("/"), 0);
    EXPECT_EQ(GameConfig::getInstance()->getDataPath(), dataDir() + "rel/");
}

// One more bad start than there are copies, so the oldest must drop out. Were kDamagedCopies 3,
// starts 0 to 3 would leave "broken 3" in .damaged, "broken 2" in .damaged.1 and "broken 1" in
// .damaged.2, with "broken 0" gone and no .damaged.3.
TEST_F(SaveRecoveryTest, BadStartsInARowKeepEveryDamagedSaveNewestFirst) {
    player();
    const std::string save = saveFilePath();
    for (int start = 0; start < Utils::kDamagedCopies + 1; ++start) {
        // The old player goes first, so that the player() call after the write loads the broken
        // bytes.
        coldStart();
        writeBytes(save, "broken " + std::to_string(start));
        player();
        // Loading has already put a readable save in place of the broken one.
        EXPECT_TRUE(readSave().isObject());
    }
    const std::string damaged = save + ".damaged";
    EXPECT_EQ(readBytes(damaged), "broken " + std::to_string(Utils::kDamagedCopies));
    for (int n = 1; n < Utils::kDamagedCopies; ++n)
        EXPECT_EQ(readBytes(damaged + "." + std::to_string(n)), "broken " + std::to_string(Utils::kDamagedCopies - n));
    EXPECT_FALSE(std::filesystem::exists(damaged + "." + std::to_string(Utils::kDamagedCopies)));
}

// The record list starts empty after a failed read, so writing the next record would otherwise
// replace the sole copy of the old bytes. The copy is therefore checked after addBattleRecord.
TEST_F(SaveRecoveryTest, AnUnreadableRecordFileIsKeptAsideBeforeTheNextRecordIsWritten) {
    player();
    const std::string records = dataDir() + "player/battle_record.db";
    writeBytes(records, "not a record file");
    coldStart();
    EXPECT_TRUE(player()->getBattleRecordArray().empty());
    player()->addBattleRecord(BattleRecord::create());
    EXPECT_EQ(readBytes(records + ".damaged"), "not a record file");
}

}  // namespace

namespace {

// Saves edited by hand or damaged on the way: each still loads, within what the game can hold.
class EditedSaveTest : public pmtest::PlayerTest {
protected:
    // The save of a player with a second, tier-1 white hero in the troops, changed by edit.
    template <class Edit>
    PlayerInfo* loadEdited(Edit edit) {
        // Run on every call, so a test that loops over cases gets hero 101 and both troops back
        // even if the case before lost them.
        player()->addHeroCard(101, 1);
        player()->setBattleHeroIdVector({103, 101}, false);
        player()->save();
        Json::Value root = readSave();
        edit(root);
        writeSave(root);
        restart();
        return player();
    }
    // Returns a reference into root, so assigning to the result changes the save itself. Ids are
    // stored encrypted and have to be decrypted before comparing.
    static Json::Value& card(Json::Value& root, int id) {
        for (Json::Value& element : root["hero_card_info_array"])
            if (Utils::decryptIntValue(element["prototype_id"].asInt()) == id) return element;
        // Static, so that the reference returned for a missing card stays valid after the call;
        // the missing card itself fails the test.
        static Json::Value none;
        ADD_FAILURE() << "no card " << id;
        return none;
    }
};

// A negative count loads as 0 and a level far past the table loads as the highest one, where the
// hero still has hit points.
TEST_F(EditedSaveTest, CountsAndLevelsStayWithinTheTablesAndChestsStillOpen) {
    PlayerInfo* p = loadEdited([](Json::Value& root) {
        card(root, 103)["card_count"] = Utils::encryptIntValue(-2);
        card(root, 101)["level"] = 2000000000 ^ static_cast<int>(Utils::encryptIntValue(0));
    });
    EXPECT_EQ(p->getHeroCardInfo(103)->getCardCount(), 0);
    HeroCardInfo* troop = p->getHeroCardInfo(101);
    EXPECT_EQ(troop->getLevel(), troop->getMaxLevel());
    EXPECT_GT(troop->getHp(), 0);
    // A white-card chest shares its cards among the white heroes the player has.
    ChestInfo* chest = ChestInfo::create();
    chest->setChestType(ChestInfo::kChapterChest);
    chest->setTier(1);
    chest->setChapterId(1);
    ASSERT_NE(p->openChest(chest, true), nullptr);
    // Hero 103 came in with 0 cards and one card of 101 was added, so a sum above 1 needs cards
    // from the chest.
    EXPECT_GT(p->getHeroCardInfo(103)->getCardCount() + p->getHeroCardInfo(101)->getCardCount(), 1);
}

TEST_F(EditedSaveTest, AmountsBeyondWhatTheGameHoldsLoadAtTheCeilingAndSaveBackPositive) {
    struct Case {
        const char* key;
        Json::Value stored;
        long long gold;
    };
    // Numbers out of range go to the nearer bound, the ceiling or 0. Text and arrays hold no
    // number, so they give the 500 gold of a new player.
    for (const Case& c : {Case{"gold", 1e300, JsonRead::kAmountCeiling}, Case{"gold", -1e300, 0},
                          Case{"gold", "lots", 500}, Case{"gold", Json::Value(Json::arrayValue), 500}}) {
        PlayerInfo* p = loadEdited([&c](Json::Value& root) { root[c.key] = c.stored; });
        EXPECT_EQ(p->getGold(), c.gold) << c.stored.toStyledString();
        p->save();
        // The file holds the encrypted amount, read here as a double; the exact comparison also
        // shows that no digits are lost on that way, even at the ceiling.
        EXPECT_EQ(Utils::decryptLongValue(static_cast<long long>(readSave()["gold"].asDouble())), c.gold);
        restart();
    }
}

TEST_F(EditedSaveTest, ThePlayerAlwaysKeepsTheStartingHeroAndTroopsItOwns) {
    struct Case {
        const char* name;
        void (*edit)(Json::Value&);
        std::vector<int> tavern;
    };
    // Without readable cards 101 is no longer owned, so it leaves the troops and 103 remains.
    // 101.0 counts as the id 101. Ids 999 and 105 are dropped while the order of the others is
    // kept. Troop ids are stored plain, card ids encrypted.
    const Case cases[] = {
        {"cards not an array", [](Json::Value& root) { root["hero_card_info_array"] = "x"; }, {103}},
        {"troops not arrays",
         [](Json::Value& root) {
             root["tavern_hero_id_array"] = 7;
             root["altar_hero_id_array"] = Json::Value(Json::objectValue);
         },
         {103}},
        {"troop ids as decimals", [](Json::Value& root) { root["tavern_hero_id_array"][1] = 101.0; }, {103, 101}},
        {"unknown hero and unowned troop",
         [](Json::Value& root) {
             Json::Value stranger(Json::objectValue);
             stranger["prototype_id"] = Utils::encryptIntValue(999);
             root["hero_card_info_array"].append(stranger);
             root["tavern_hero_id_array"].append(999);
             root["tavern_hero_id_array"].append(105);
         },
         {103, 101}},
    };
    for (const Case& c : cases) {
        PlayerInfo* p = loadEdited(c.edit);
        ASSERT_NE(p->getHeroCardInfo(103), nullptr) << c.name;
        EXPECT_EQ(p->getHeroCardInfo(999), nullptr) << c.name;
        EXPECT_EQ(p->getTavernHeroIdVector(), c.tavern) << c.name;
        restart();
    }
}

// Numbers out of range move to a bound: hp_buff 1 << 30 loads as 1000, event index -3 as 0, and
// tier 1e12, too big for a 32-bit int, as kCountCeiling. A key count that is text falls back to
// 10.
TEST_F(EditedSaveTest, RecordsOfTheSaveAndTheAdFileAreBroughtIntoRange) {
    PlayerInfo* p = loadEdited([](Json::Value& root) {
        Json::Value chest(Json::objectValue);
        chest["chest_type"] = Utils::encryptIntValue(ChestInfo::kChapterChest);
        chest["tier"] = 1e12;
        root["chest_info_array"].append(chest);
        Json::Value item(Json::objectValue);
        item["prototype_id"] = Utils::encryptIntValue(301);
        item["count"] = Utils::encryptIntValue(-5);
        root["item_info_array"].append(item);
        root["crusade_event_info"]["hp_buff"] = Utils::encryptIntValue(1 << 30);
        root["crusade_event_info"]["cur_event_index"] = Utils::encryptIntValue(-3);
        root["key_count"] = "ten";
        root["create_time"] = -4.0;
    });
    ASSERT_TRUE(Utils::saveFileWithString("{\"cur_round_play_times\": 1e300}", "data/ad_manager.db", false, true));
    ASSERT_EQ(p->getChestCount(), 1);
    EXPECT_EQ(p->getChestInfoArray().at(0)->getTier(), JsonRead::kCountCeiling);
    EXPECT_EQ(p->getItemInfo(301)->getCount(), 0);
    EXPECT_EQ(p->getCrusadeEventInfo()->getHpBuff(), 1000);
    EXPECT_EQ(p->getCrusadeEventInfo()->getCurEventIndex(), 0);
    EXPECT_EQ(p->getKeyCount(), 10);
    EXPECT_EQ(p->getCreateTime(), 0);
    // Drops the manager so that the next getInstance reads the file written above.
    AdManager::destroyInstance();
    EXPECT_EQ(AdManager::getInstance()->getCurRoundAdPlayTimes(), JsonRead::kCountCeiling);
}

}  // namespace

namespace {

class HostileSaveTest : public pmtest::PlayerTest {};

TEST_F(HostileSaveTest, CountsFromTheFileAreBoundedByWhatTheGameCanUse) {
    // Four slots for a new player and one expansion priced: at most five chests.
    player()->addChestInfo(ChestInfo::create());
    player()->save();
    Json::Value root = readSave();
    root["chest_max_count"] = Utils::encryptIntValue(-3);
    const Json::Value chest = root["chest_info_array"][0];
    for (int i = 0; i < 50; ++i) root["chest_info_array"].append(chest);
    root.removeMember("player_id");
    writeSave(root);
    restart();
    EXPECT_EQ(player()->getChestMaxCount(), 4);
    EXPECT_EQ(player()->getChestCount(), 5);
    // The new id is written at once: the next start keeps it, and new chests get ids of their own.
    const int id = player()->getPlayerId();
    restart();
    EXPECT_EQ(player()->getPlayerId(), id);
    EXPECT_GT(ChestInfo::create()->getId(), player()->getChestInfoArray().at(0)->getId());
}

TEST_F(HostileSaveTest, ASaveLongerThanTheLimitIsDamageAndNeverParsed) {
    player()->setGold(4321);
    player()->save();
    const std::string text = readSave().toStyledString();
    // Padded with spaces after the document: a save of exactly the limit is still read.
    struct Case {
        size_t length;
        bool read;
    };
    for (const Case& c : {Case{PlayerInfo::kSaveFileLimit, true}, Case{PlayerInfo::kSaveFileLimit + 1, false}}) {
        SCOPED_TRACE(c.length);
        Utils::saveFileWithString(text + std::string(c.length - text.size(), ' '), "player/player_info.db", false, true);
        ASSERT_EQ(std::filesystem::file_size(saveFilePath()), c.length);
        restart();
        EXPECT_EQ(player()->getGold(), c.read ? 4321 : 500);
        EXPECT_EQ(std::filesystem::exists(saveFilePath() + ".damaged"), !c.read) << "kept aside for recovery";
    }
}

TEST_F(HostileSaveTest, ALuckRecordAndAnIdCounterAtTheirCeilingsGoOn) {
    player()->checkFitProability("chest_luck", 5);
    player()->save();
    Json::Value root = readSave();
    ASSERT_EQ(root["proability_info_array"].size(), 1u);
    for (Json::Value& record : root["proability_info_array"]) {
        record["index"] = Utils::encryptIntValue(1000000000);
        record["successful_times"] = Utils::encryptIntValue(1000000000);
    }
    writeSave(root);
    restart();
    player()->checkFitProability("chest_luck", 5);
    GameConfig::getInstance()->raiseIntId("pay_order_id", false, INT_MAX);
    EXPECT_EQ(GameConfig::getInstance()->generateIntId("pay_order_id", false), 1);
}

TEST_F(HostileSaveTest, AFolderInTheWayOfTheTemporaryFileIsMovedAside) {
    player();
    std::filesystem::create_directories(saveFilePath() + ".tmp/inner");
    player()->setGold(777);
    EXPECT_TRUE(player()->save());
    EXPECT_TRUE(std::filesystem::is_directory(saveFilePath() + ".tmp.aside/inner"));
    restart();
    EXPECT_EQ(player()->getGold(), 777);
}

}  // namespace
