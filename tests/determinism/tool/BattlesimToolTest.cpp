// battlesim as a program: its arguments and errors, records and their verification, line-ups,
// and where it keeps its data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <json/json.h>

#include "Utils/Utils.h"
#include "engine/render/Image.h"
#include "sim/BattlesimRun.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::BattlesimRun;
using pmtest::TempDir;
using pmtest::readJsonFile;
using pmtest::writeJsonFile;

// Builds one entry of record_point_array. Here param1 is written as a plain number, unlike the
// hero ids in the record's line-up, and param2 is 1 for type 0 and 0 for every other type.
Json::Value point(int type, bool isPlayerA, int time, int param1) {
    Json::Value value;
    value["record_type"] = type;
    value["is_player_a"] = isPlayerA ? 1 : 0;
    value["time"] = time;
    value["param1"] = param1;
    value["param2"] = type == 0 ? 1 : 0;
    return value;
}

// Hero ids are stored encoded in a record and are decoded here, because the points made by point()
// need the plain ids. The order is the record's own, so index 0 is the side's first hero.
std::vector<int> heroIds(const Json::Value& record, const char* side) {
    std::vector<int> ids;
    for (const Json::Value& hero : record[std::string("player_") + side + "_hero_info_array"])
        ids.push_back(Utils::decryptIntValue(hero["prototype_id"].asInt()));
    return ids;
}

// A chapter's starting conditions with a hand-made plan: every 3 s each side asks for each of its
// heroes and for the upgrade of every building, and both attack after 45 s, so the battle ends
// with a castle's fall without any camp AI.
std::string scriptedRecord(const TempDir& dir, int chapter) {
    const std::string path = dir.file("scripted.json");
    BattlesimRun start =
        BattlesimRun::run({"--chapter", std::to_string(chapter), "--idle", "--max-time", "100", "--record", path});
    EXPECT_EQ(start.status, 0) << start.err;
    Json::Value root = readJsonFile(path);
    Json::Value& record = root["battle_record_array"][0];
    record.removeMember("simulation_outcome");
    Json::Value points(Json::arrayValue);
    // Also a request at time 0, which is recorded and never carried out.
    points.append(point(0, true, 0, heroIds(record, "a")[0]));
    for (int t = 1000; t < 400000; t += 3000) {
        for (bool isPlayerA : {true, false}) {
            for (int id : heroIds(record, isPlayerA ? "a" : "b")) points.append(point(0, isPlayerA, t, id));
            for (int building = 1; building <= 5; ++building) points.append(point(1, isPlayerA, t, building));
            if (t == 46000) points.append(point(2, isPlayerA, t, 1));
        }
    }
    record["record_point_array"] = points;
    writeJsonFile(path, root);
    return path;
}

TEST(BattlesimArguments, BadArgumentsAndFilesAreRefusedWithAReason) {
    TempDir dir;
    const std::string notRecord = dir.file("not_record.json");
    std::ofstream(notRecord) << "{\"battle_record_array\": [{\"version\": \"0.0.1\"}]}";
    const std::string unknownHero = dir.file("unknown_hero.json");
    std::ofstream(unknownHero) << "{\"player_a_hero_info_array\": [{\"prototype_id\": "
                               << Utils::encryptIntValue(9999) << ", \"level\": " << Utils::encryptIntValue(1)
                               << "}], \"player_b_hero_info_array\": []}";
    const std::string notJson = dir.file("not_json.json");
    std::ofstream(notJson) << "this is not JSON";
    const std::string shutdownPoint = dir.file("shutdown_point.json");
    std::ofstream(shutdownPoint) << "{\"player_a_hero_info_array\": [], \"player_b_hero_info_array\": [], "
                                    "\"record_point_array\": [{\"record_type\": 2, \"is_player_a\": 1, "
                                    "\"time\": 100, \"param1\": 3}]}";
    const auto lineup = [&dir](const std::string& name, int heroes, bool sameHero) {
        Json::Value root(Json::objectValue);
        for (const char* side : {"a", "b"}) {
            for (int i = 0; i < heroes; ++i) root[side]["heroes"][i]["prototype_id"] = sameHero ? 103 : 101 + i % 3;
        }
        const std::string path = dir.file(name);
        std::ofstream(path) << root.toStyledString();
        return path;
    };
    const std::string twiceHero = lineup("twice.json", 2, true);
    const std::string manyHeroes = lineup("many.json", 128, false);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{}, 2, "say what to fight"},
        {{"--chapter", "1", "--crusade", "2"}, 2, "only one of"},
        {{"--chapter", "1", "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--chapter"}, 2, "--chapter needs a value"},
        {{"--chapter", "x1"}, 2, "whole number"},
        {{"--chapter", "1", "--speed", "3"}, 2, "1, 2 or 4"},
        {{"--chapter", "1", "--fps", "0"}, 2, "--fps"},
        {{"--crusade", "21"}, 2, "from 1 to 20"},
        {{"--chapter", "1", "--verify"}, 2, "--verify checks a replay"},
        {{"--replay", notRecord, "--record", dir.file("x.json")}, 2, "records nothing"},
        {{"--chapter", "1", "--screenshot", dir.file("x.png")}, 2, "go together"},
        {{"--chapter", "1", "--tier", "2"}, 2, "--tier belongs to --crusade"},
        {{"--lineup", notJson, "--data-dir", dir.file("data")}, 2, "own data directory"},
        {{"--chapter", "999"}, 1, "there is no chapter 999"},
        {{"--crusade", "3", "--tier", "99"}, 1, "no crusade tier 99"},
        {{"--replay", dir.file("missing.json")}, 1, "cannot read the record file"},
        {{"--replay", notJson}, 1, "not a record file"},
        {{"--replay", notRecord}, 1, "heroes are missing"},
        {{"--replay", notRecord, "--record-index", "1"}, 1, "holds no record 1"},
        {{"--replay", unknownHero}, 1, "side A brings hero 9999, which the game does not have"},
        {{"--lineup", notJson}, 1, "not a line-up file"},
        {{"--chapter", "1", "--player-level", "400"}, 1, "--player-level needs a level of the game, 1 to 100"},
        {{"--chapter", "1", "--max-time", "40000000"}, 2, "--max-time needs a whole number from 100 to 32000000"},
        {{"--replay", shutdownPoint}, 1, "point at 100 ms (type 2, param1 3) is not an action a battle writes"},
        {{"--lineup", twiceHero}, 1, "side A brings hero 103 twice"},
        {{"--lineup", manyHeroes}, 1, "1 to 127 heroes"},
        {{"--chapter", "1", "--size", "2400by1080"}, 2, "--size needs a frame size such as 2400x1080"},
        {{"--chapter", "1", "--size", "0x720"}, 2, "--size needs a frame size"},
        {{"--replay", notRecord, "--verify", "--dump-at", "5000"}, 2, "--dump-at stops the battle"},
        {{"--chapter", "1", "--dump-at", "5000", "--json"}, 2, "--dump-at stops the battle"},
        {{"--chapter", "1", "--dump-at", "-1"}, 2, "--dump-at needs a whole number"},
    };
    for (const Case& c : cases) {
        BattlesimRun run = BattlesimRun::run(c.args);
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        EXPECT_EQ(run.status, c.status) << joined << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << joined << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

// The parameter is the number of the chapter whose starting conditions scriptedRecord() takes.
class ScriptedReplay : public ::testing::TestWithParam<int> {};

// An early chapter of two melee heroes and a late one with ranged heroes, projectiles and skills.
INSTANTIATE_TEST_SUITE_P(Chapters, ScriptedReplay, ::testing::Values(3, 85));

TEST_P(ScriptedReplay, ComesOutAlikeAtEverySpeedAndFrameRate) {
    TempDir dir;
    const std::string path = scriptedRecord(dir, GetParam());
    BattlesimRun first = BattlesimRun::run({"--replay", path, "--json"});
    ASSERT_EQ(first.status, 0) << first.err;
    const Json::Value outcome = first.outcome();
    std::set<std::string> keys;
    for (const std::string& key : outcome.getMemberNames()) keys.insert(key);
    EXPECT_EQ(keys, (std::set<std::string>{"winner", "total_time_ms", "stars", "ticks", "castle_hp", "trained", "lost",
                                            "points", "digest"}));
    // A castle fell: the battle was decided well before the time limit.
    EXPECT_NE(outcome["winner"].asString(), "none");
    EXPECT_GT(outcome["trained"][0].asInt() + outcome["trained"][1].asInt(), 0);
    EXPECT_LT(outcome["total_time_ms"].asInt(), 1800000);
    EXPECT_EQ(outcome["ticks"].asInt(), outcome["total_time_ms"].asInt() / 100 + 1);
    EXPECT_EQ(outcome["points"].asUInt(), readJsonFile(path)["battle_record_array"][0]["record_point_array"].size());
    EXPECT_EQ(outcome["digest"].asString().size(), 16u);
    for (const std::vector<std::string>& way :
         {std::vector<std::string>{"--speed", "2"}, {"--speed", "4"}, {"--fps", "30"}, {"--fps", "144", "--speed", "4"}}) {
        std::vector<std::string> args = {"--replay", path, "--json"};
        args.insert(args.end(), way.begin(), way.end());
        BattlesimRun again = BattlesimRun::run(args);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.outcome(), outcome) << way[0] << " " << way[1];
    }
}

TEST(BattlesimRecords, VerifyFailsWhenTheWinnerTimeOrDigestDiffer) {
    TempDir dir;
    const std::string scripted = scriptedRecord(dir, 3);
    BattlesimRun truth = BattlesimRun::run({"--replay", scripted, "--json"});
    ASSERT_EQ(truth.status, 0) << truth.err;
    const Json::Value outcome = truth.outcome();

    // A record as the game keeps it carries no digest: the record's own winner and time count.
    Json::Value root = readJsonFile(scripted);
    Json::Value& record = root["battle_record_array"][0];
    record["winner"] = outcome["winner"].asString() == "A" ? 1 : 0;
    record["total_time"] = outcome["total_time_ms"].asDouble();
    writeJsonFile(scripted, root);
    BattlesimRun plain = BattlesimRun::run({"--replay", scripted, "--verify"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.err.find("stores no digest"), std::string::npos);
    record["total_time"] = outcome["total_time_ms"].asDouble() + 100;
    writeJsonFile(scripted, root);
    EXPECT_EQ(BattlesimRun::run({"--replay", scripted, "--verify"}).status, 3);

    // With the stored outcome each of the three is checked.
    record["total_time"] = outcome["total_time_ms"].asDouble();
    struct Tamper {
        const char* key;
        Json::Value value;
        const char* says;
    };
    const std::vector<Tamper> tampers = {
        {"winner", outcome["winner"].asString() == "A" ? "B" : "A", "winner"},
        {"total_time_ms", outcome["total_time_ms"].asInt() - 100, "total time"},
        {"digest", "0123456789abcdef", "digest"},
        // Of another type: read leniently, never thrown at.
        {"total_time_ms", "soon", "total time"},
        {"winner", Json::Value(Json::objectValue), "winner"},
    };
    for (const Tamper& tamper : tampers) {
        Json::Value stored = outcome;
        stored["max_time_ms"] = 1800000;
        record["simulation_outcome"] = stored;
        writeJsonFile(scripted, root);
        EXPECT_EQ(BattlesimRun::run({"--replay", scripted, "--verify"}).status, 0) << tamper.key;
        stored[tamper.key] = tamper.value;
        record["simulation_outcome"] = stored;
        writeJsonFile(scripted, root);
        BattlesimRun run = BattlesimRun::run({"--replay", scripted, "--verify"});
        EXPECT_EQ(run.status, 3) << tamper.key;
        EXPECT_NE(run.err.find(tamper.says), std::string::npos) << run.err;
    }

    // A battle that goes another way: side A attacks later than it did.
    Json::Value stored = outcome;
    stored["max_time_ms"] = 1800000;
    record["simulation_outcome"] = stored;
    for (Json::Value& entry : record["record_point_array"])
        if (entry["record_type"].asInt() == 2 && entry["is_player_a"].asInt() == 1) entry["time"] = 70000;
    writeJsonFile(scripted, root);
    BattlesimRun changed = BattlesimRun::run({"--replay", scripted, "--verify"});
    EXPECT_EQ(changed.status, 3);
    EXPECT_NE(changed.err.find("digest"), std::string::npos) << changed.err;
}

// The replay is started without --max-time, so the limit of 2500 ms has to come from the record.
// At speed 4 it must still stop at exactly that time and not run past it.
TEST(BattlesimRecords, AnUndecidedBattleReplaysToTheSameCutOff) {
    TempDir dir;
    const std::string path = dir.file("cut.json");
    BattlesimRun live = BattlesimRun::run({"--chapter", "5", "--max-time", "2500", "--seed", "3", "--json", "--record", path});
    ASSERT_EQ(live.status, 0) << live.err;
    EXPECT_EQ(live.outcome()["winner"].asString(), "none");
    EXPECT_EQ(live.outcome()["total_time_ms"].asInt(), 2500);
    BattlesimRun replay = BattlesimRun::run({"--replay", path, "--verify", "--json", "--speed", "4"});
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.outcome(), live.outcome());
}

// Using an item shows its tip, whose layout a headless run finds as the game does.
TEST(BattlesimLineups, ItemsUsedInAHeadlessBattleFindTheirTipLayout) {
    TempDir dir;
    const std::string lineup = dir.file("items.json");
    std::ofstream(lineup) << R"({"tier": 1,
        "a": {"level": 10, "heroes": [{"prototype_id": 103, "level": 3}],
              "items": [{"prototype_id": 201, "count": 3}, {"prototype_id": 203, "count": 3}]},
        "b": {"level": 10, "heroes": [{"prototype_id": 103, "level": 3}]}})";
    const std::string path = dir.file("record.json");
    BattlesimRun run = BattlesimRun::run({"--lineup", lineup, "--autopilot", "--max-time", "120000", "--record", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json::Value root = readJsonFile(path);
    int itemUses = 0;
    for (const Json::Value& point : root["battle_record_array"][0]["record_point_array"])
        itemUses += point["record_type"].asInt() == 4 ? 1 : 0;
    EXPECT_GT(itemUses, 0);
    EXPECT_EQ(run.err.find("read binary file["), std::string::npos) << run.err;
}

TEST(BattlesimLineups, TheLineupFileBecomesTheBattlesStartingConditions) {
    TempDir dir;
    const std::string lineup = dir.file("lineup.json");
    std::ofstream(lineup) << R"({"tier": 2,
        "a": {"level": 6, "heroes": [{"prototype_id": 102, "level": 4, "skill1_level": 3}, {"prototype_id": 103}],
              "items": [{"prototype_id": 201, "count": 2}]},
        "b": {"level": 9, "energy_gen_buff": 130, "hp_buff": 80,
              "heroes": [{"prototype_id": 104, "level": 5, "skill1_level": 2}, {"prototype_id": 103, "level": 2}],
              "items": [{"prototype_id": 202, "count": 3}]}})";
    const std::string path = dir.file("record.json");
    BattlesimRun run = BattlesimRun::run({"--lineup", lineup, "--idle", "--max-time", "200", "--record", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json::Value record = readJsonFile(path)["battle_record_array"][0];
    EXPECT_EQ(record["player_a_level"].asInt(), 6);
    EXPECT_EQ(record["player_b_level"].asInt(), 9);
    EXPECT_EQ(record["player_b_energy_gen_buff"].asInt(), 130);
    EXPECT_EQ(record["player_b_hp_buff"].asInt(), 80);
    EXPECT_EQ(record["player_a_energy_gen_buff"].asInt(), 100);
    auto hero = [&](const char* side, int i, const char* key) {
        const Json::Value& value = record[std::string("player_") + side + "_hero_info_array"][i][key];
        return std::string(key) == "skill1_level" ? value.asInt() : Utils::decryptIntValue(value.asInt());
    };
    std::multiset<std::pair<int, int>> sideA = {{hero("a", 0, "prototype_id"), hero("a", 0, "level")},
                                                {hero("a", 1, "prototype_id"), hero("a", 1, "level")}};
    EXPECT_EQ(sideA, (std::multiset<std::pair<int, int>>{{102, 4}, {103, 1}}));
    EXPECT_EQ(hero("b", 0, "prototype_id"), 104);
    EXPECT_EQ(hero("b", 0, "level"), 5);
    EXPECT_EQ(hero("b", 0, "skill1_level"), 2);
    EXPECT_EQ(hero("b", 1, "level"), 2);
    const Json::Value& itemsA = record["player_a_battle_item_info_array"];
    ASSERT_EQ(itemsA.size(), 1u);
    EXPECT_EQ(Utils::decryptIntValue(itemsA[0]["prototype_id"].asInt()), 201);
    EXPECT_EQ(Utils::decryptIntValue(itemsA[0]["item_count"].asInt()), 2);
    EXPECT_EQ(Utils::decryptIntValue(record["player_b_battle_item_info_array"][0]["item_count"].asInt()), 3);
    // The tier's star limits.
    EXPECT_GT(record["star_3_time_limit"].asInt(), 0);

    std::ofstream(lineup) << R"({"a": {"heroes": [{"prototype_id": 102}]}, "b": {"heroes": [{"prototype_id": 9999}]}})";
    BattlesimRun bad = BattlesimRun::run({"--lineup", lineup});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("side B: hero 9999"), std::string::npos) << bad.err;
}

TEST(BattlesimData, WithoutADataDirectoryARunMakesItsOwnAndRemovesIt) {
    TempDir tmp;
    BattlesimRun own = BattlesimRun::run({"--chapter", "1", "--max-time", "300"}, {"TMPDIR=" + tmp.path()});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    BattlesimRun missing = BattlesimRun::run({"--chapter", "1", "--data-dir", tmp.file("nobody")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no data directory"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(tmp.file("nobody")));
}

}  // namespace

namespace {

// Taking a picture must not change the battle. The run with a screenshot at 12000 ms and a
// headless run cut off at 12000 ms have to end with equal outcomes.
TEST(BattlesimPictures, AScreenshotShowsTheBattleAtThatTime) {
    TempDir dir;
    const std::string record = scriptedRecord(dir, 3);
    const std::string picture = dir.file("at12s.png");
    BattlesimRun shot = BattlesimRun::run({"--replay", record, "--screenshot", picture, "--at", "12000", "--json"});
    ASSERT_EQ(shot.status, 0) << shot.err;
    std::ifstream png(picture, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    // A PNG file starts with an eight-byte signature whose first byte is not a letter; the three
    // letters follow it at positions 1 to 3.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // Driven by the engine's battle scene, the battle is the one fought headless.
    BattlesimRun headless = BattlesimRun::run({"--replay", record, "--max-time", "12000", "--json"});
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(shot.outcome(), headless.outcome());
    EXPECT_EQ(shot.outcome()["total_time_ms"].asInt(), 12000);
    // The plan's first requests come at 1000 ms, so by 12 s the second side must have trained
    // something, and the picture is of a battle under way.
    EXPECT_GT(shot.outcome()["trained"][1].asInt(), 0);

    // Time ran out before the asked moment.
    BattlesimRun late =
        BattlesimRun::run({"--replay", record, "--screenshot", picture, "--at", "5000", "--max-time", "2000"});
    // The picture of the first run still lies at the same path, so the check goes by status and
    // message, not by whether the file exists.
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("no screenshot"), std::string::npos) << late.err;
}

}  // namespace

namespace {

// Time 0 is the edge case: the picture is due before any battle time has passed, yet the scene
// must already be drawn.
TEST(BattlesimPictures, APictureAtTheStartShowsTheFirstFrame) {
    TempDir dir;
    const std::string picture = dir.file("at0.png");
    BattlesimRun shot = BattlesimRun::run({"--chapter", "1", "--screenshot", picture, "--at", "0"});
    ASSERT_EQ(shot.status, 0) << shot.err;
    eng::Image image;
    ASSERT_TRUE(eng::loadImageFile(picture, image));
    size_t lit = 0;
    // Each pixel takes four bytes, and the fourth, alpha, is left out of the sum. A pixel counts
    // as lit when red, green and blue add up to more than 30: (10, 10, 10) is still dark, (11, 10,
    // 10) is lit.
    for (size_t p = 0; p < image.rgba.size(); p += 4) lit += image.rgba[p] + image.rgba[p + 1] + image.rgba[p + 2] > 30;
    // Dividing by 4 gives the number of pixels and by 2 half of them, so of 100 pixels at least 51
    // must be lit.
    EXPECT_GT(lit, image.rgba.size() / 4 / 2) << "the battlefield, not a black frame";
}

}  // namespace
