// battlesim with a player's own data directory: the battle is fought as that player, and nothing
// of it (victory, chest, counters, settings) reaches the player's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <json/json.h>

#include "Data/PlayerInfo.h"
#include "Data/PlayerLevelConfig.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"
#include "sim/BattlesimRun.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::BattlesimRun;
using pmtest::TempDir;

// Every file below the folder with its bytes.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        files[std::filesystem::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

class BattlesimPlayerFolder : public pmtest::DataDirTest {};

TEST_F(BattlesimPlayerFolder, IsCopiedAndNeverWrittenInto) {
    // A player of level 12, saved by the game itself.
    setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
    PlayerInfo* player = PlayerInfo::getInstance();
    player->setExp(GlobalManager::getInstance()->getPlayerLevelConfig(11)->getTotalExpToNextLevel());
    ASSERT_EQ(player->getLevel(), 12);
    player->save();
    pmtest::resetDeviceState();
    const std::map<std::string, std::string> before = snapshot(dataDir());
    ASSERT_TRUE(before.count("player/player_info.db"));

    TempDir tmp;
    TempDir out;
    BattlesimRun run = BattlesimRun::run(
        {"--chapter", "1", "--seed", "1", "--json", "--data-dir", dataDir(), "--record", out.file("record.json")},
        {"TMPDIR=" + tmp.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    // A won chapter: the game would have saved a victory and a chest.
    EXPECT_EQ(run.outcome()["winner"].asString(), "A");
    std::ifstream file(out.file("record.json"));
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    ASSERT_TRUE(Utils::parseJsonText(text.str(), root));
    EXPECT_EQ(root["battle_record_array"][0]["player_a_level"].asInt(), 12);

    const std::map<std::string, std::string> after = snapshot(dataDir());
    std::string changed;
    for (const auto& file : after)
        if (!before.count(file.first) || before.at(file.first) != file.second) changed += " " + file.first;
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(changed, "") << "written into the player's folder";
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
}

}  // namespace
