#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Battle/BattleRecord.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "PlayerFixture.h"
#include "Utils/Utils.h"

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveRecoveryTest : public pmtest::PlayerTest {
protected:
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
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "rel/player/player_info.db.damaged"));
    // Asked once: moving elsewhere later does not move the player's files.
    EXPECT_EQ(GameConfig::getInstance()->getDataPath(), dataDir() + "rel/");
    ASSERT_EQ(::chdir("/"), 0);
    EXPECT_EQ(GameConfig::getInstance()->getDataPath(), dataDir() + "rel/");
}

TEST_F(SaveRecoveryTest, BadStartsInARowKeepEveryDamagedSaveNewestFirst) {
    player();
    const std::string save = saveFilePath();
    for (int start = 0; start < Utils::kDamagedCopies + 1; ++start) {
        coldStart();
        writeBytes(save, "broken " + std::to_string(start));
        player();
        EXPECT_TRUE(readSave().isObject());
    }
    const std::string damaged = save + ".damaged";
    EXPECT_EQ(readBytes(damaged), "broken " + std::to_string(Utils::kDamagedCopies));
    for (int n = 1; n < Utils::kDamagedCopies; ++n)
        EXPECT_EQ(readBytes(damaged + "." + std::to_string(n)), "broken " + std::to_string(Utils::kDamagedCopies - n));
    EXPECT_FALSE(std::filesystem::exists(damaged + "." + std::to_string(Utils::kDamagedCopies)));
}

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
