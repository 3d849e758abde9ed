// The digest trail of battlesim's records: what --trail and --dump-at print, a replay that parts
// from its record reported at the second it does, the battle tables a record was fought with, and
// records kept before trails existed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "Utils/Utils.h"
#include "sim/BattlesimRun.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::BattlesimRun;
using pmtest::TempDir;
using pmtest::readJsonFile;
using pmtest::writeJsonFile;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Chapter 3 fought live by two camp AIs, its record kept.
class TrailOfARecord : public ::testing::Test {
protected:
    void SetUp() override {
        record = dir.file("chapter3.json");
        live = BattlesimRun::run({"--chapter", "3", "--seed", "3", "--json", "--record", record});
        ASSERT_EQ(live.status, 0) << live.err;
    }
    Json::Value& kept(Json::Value& root) { return root["battle_record_array"][0]; }

    TempDir dir;
    std::string record;
    BattlesimRun live;
};

TEST_F(TrailOfARecord, TheTrailAndTheDumpsOfALiveBattleAndItsReplayAreTheSame) {
    Json::Value root = readJsonFile(record);
    const int seconds = live.outcome()["total_time_ms"].asInt() / 1000;
    ASSERT_GT(seconds, 30);
    EXPECT_EQ(kept(root)["version"].asString(), "0.0.2");
    EXPECT_EQ(kept(root)["digest_trail"].asString().size(), 16u * seconds);
    EXPECT_EQ(kept(root)["tables_digest"].asString().size(), 16u);

    BattlesimRun liveTrail = BattlesimRun::run({"--chapter", "3", "--seed", "3", "--trail"});
    BattlesimRun replayTrail = BattlesimRun::run({"--replay", record, "--trail", "--speed", "4"});
    ASSERT_EQ(liveTrail.status, 0) << liveTrail.err;
    std::vector<std::string> a = lines(liveTrail.out);
    std::vector<std::string> b = lines(replayTrail.out);
    ASSERT_EQ(a.size(), static_cast<size_t>(seconds) + 1);  // and the summary
    EXPECT_EQ(a[0].substr(0, 26), "second 1 (tick 10): units ");
    a.pop_back();
    b.pop_back();
    EXPECT_EQ(a, b);

    BattlesimRun liveDump = BattlesimRun::run({"--chapter", "3", "--seed", "3", "--dump-at", "30050"});
    BattlesimRun replayDump = BattlesimRun::run({"--replay", record, "--dump-at", "30050", "--fps", "30"});
    ASSERT_EQ(liveDump.status, 0) << liveDump.err;
    EXPECT_EQ(liveDump.out, replayDump.out);
    EXPECT_EQ(liveDump.out.substr(0, 41), "battle time 30100 ms (second 30, tick 301");
    for (const char* part : {"\nunits:\nunit A0: kind=0 x=166 y=360 hp=", "\ncamp B: energy=", "\n  building 1: level=",
                             "\nprojectiles:"})
        EXPECT_NE(liveDump.out.find(part), std::string::npos) << part;

    BattlesimRun late = BattlesimRun::run({"--replay", record, "--dump-at", "9000000"});
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("no dump"), std::string::npos) << late.err;
}

// One number of one table changed: the battle parts from its record when that hero first stands.
TEST_F(TrailOfARecord, OtherTablesAreToldFirstAndTheReplayDivergesWhereTheChangedHeroFirstStands) {
    // Side B's first hero 104, requested at T, stands from the tick at T + 100.
    int requested = -1;
    Json::Value root = readJsonFile(record);
    for (const Json::Value& point : kept(root)["record_point_array"]) {
        if (point["record_type"].asInt() == 0 && point["is_player_a"].asInt() == 0 && point["param1"].asInt() == 104) {
            requested = point["time"].asInt();
            break;
        }
    }
    ASSERT_GT(requested, 1000);
    const int second = (requested + 100 + 999) / 1000;

    namespace fs = std::filesystem;
    fs::copy(PEBBLEMARCH_SOURCE_DIR "/assets/tables", dir.file("tables"));
    Json::Value heroes = readJsonFile(dir.file("tables/hero_prototype.json"));
    for (Json::Value& hero : heroes)
        // Ten points: the chapter's hit-point bonus scales and truncates them, and may swallow one.
        if (hero["prototype_id"].asInt() == 104) hero["hp_base"] = hero["hp_base"].asInt() + 10;
    writeJsonFile(dir.file("tables/hero_prototype.json"), heroes);
    const std::string package = dir.file("package");
    fs::create_directories(package + "/config");
    const std::string tablec = std::string(PEBBLEMARCH_BIN_DIR) + "/tablec --tables " + dir.file("tables") +
                               " --lang " PEBBLEMARCH_SOURCE_DIR "/assets/lang --out " + package + "/config";
    ASSERT_EQ(std::system(tablec.c_str()), 0) << tablec;
    for (const fs::directory_entry& entry : fs::directory_iterator(pmtest::builtPackageDir()))
        if (entry.path().filename() != "config") fs::create_directory_symlink(entry.path(), package + "/" + entry.path().filename().string());

    BattlesimRun same = BattlesimRun::run({"--replay", record, "--verify"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.err.find("other battle tables"), std::string::npos) << same.err;

    BattlesimRun changed = BattlesimRun::run({"--replay", record, "--verify"}, {"PEBBLEMARCH_PACKAGE_DIR=" + package});
    EXPECT_EQ(changed.status, 3);
    const size_t told = changed.err.find("battlesim: the record was fought with other battle tables");
    const std::string diverges = Utils::formatString("battlesim: diverges at second %d (tick %d): units", second, 10 * second);
    EXPECT_NE(told, std::string::npos) << changed.err;
    EXPECT_GT(changed.err.find(diverges), told) << diverges << "\n" << changed.err;
    EXPECT_NE(changed.err.find("the replayed state at that tick:\nbattle time " + std::to_string(1000 * second) + " ms"),
              std::string::npos)
        << changed.err;
}

// A record kept before trails existed (or by an older battlesim) replays and verifies as then.
TEST_F(TrailOfARecord, ARecordOfTheFirstVersionVerifiesByItsEnd) {
    Json::Value root = readJsonFile(record);
    kept(root)["version"] = "0.0.1";
    kept(root).removeMember("digest_trail");
    kept(root).removeMember("tables_digest");
    writeJsonFile(record, root);
    BattlesimRun old = BattlesimRun::run({"--replay", record, "--verify", "--json"});
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_EQ(old.outcome(), live.outcome());
    EXPECT_NE(old.err.find("keeps no digest trail (version 0.0.1)"), std::string::npos) << old.err;

    // Its end still counts: another winner is still told.
    Json::Value& stored = kept(root)["simulation_outcome"];
    stored["winner"] = stored["winner"].asString() == "A" ? "B" : "A";
    writeJsonFile(record, root);
    EXPECT_EQ(BattlesimRun::run({"--replay", record, "--verify"}).status, 3);
}

}  // namespace
