// Battles between two camp AIs over the whole campaign and the crusade ladder, each fought live
// with its record kept, then replayed from the record with --verify at speed 1, at speed 4, at
// 30 frames per second and at the screen shapes 20:9 and 4:3: every replay must come out exactly as
// the live battle did, second by second (its digest trail), and no battle may still be undecided
// after 30 minutes of battle time.
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "sim/BattlesimRun.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::ReplayedBattle;
using pmtest::TempDir;

struct SuiteBattle {
    std::string name;
    std::vector<std::string> args;
    int tier;
    unsigned seed;
};

// Test names and messages show the battle, not its bytes.
void PrintTo(const SuiteBattle& battle, std::ostream* out) { *out << battle.name; }

std::vector<SuiteBattle> suiteBattles() {
    std::vector<SuiteBattle> battles;
    // The first, a middle and the last chapter of every tier.
    for (int tier = 1; tier <= 9; ++tier) {
        for (int chapter : {10 * tier - 9, 10 * tier - 5, 10 * tier}) {
            battles.push_back({"Chapter" + std::to_string(chapter), {"--chapter", std::to_string(chapter)}, tier,
                               static_cast<unsigned>(chapter)});
        }
    }
    // The crusade ladder from its first to its last step, in a low, a middle and a high tier.
    for (int tier : {1, 4, 8}) {
        for (int index : {1, 5, 10, 15, 20}) {
            battles.push_back({"Crusade" + std::to_string(index) + "Tier" + std::to_string(tier),
                               {"--crusade", std::to_string(index), "--tier", std::to_string(tier)}, tier,
                               static_cast<unsigned>(100 * tier + index)});
        }
    }
    return battles;
}

// Fights one battle and its three replays and checks that they agree.
ReplayedBattle fight(const std::vector<std::string>& args, unsigned seed) {
    TempDir dir;
    ReplayedBattle battle = pmtest::fightAndReplay(args, seed, dir.file("record.json"));
    EXPECT_EQ(battle.failure, "");
    const char* ways[] = {"speed 1", "speed 4", "30 fps", "2400x1080", "1024x768"};
    for (size_t i = 0; i < battle.replays.size(); ++i) EXPECT_EQ(battle.replays[i], battle.live) << ways[i];
    // The trail was there to be checked: one entry a battle second.
    const Json::Value record = pmtest::readJsonFile(dir.file("record.json"))["battle_record_array"][0];
    EXPECT_EQ(record["digest_trail"].asString().size(), 16u * (battle.live["total_time_ms"].asUInt() / 1000));
    return battle;
}

// Two camp AIs always act: a battle in which neither side requested anything was fought by camps
// that stopped planning, and a replay of nothing proves nothing.
bool campsPlanned(const ReplayedBattle& battle) { return battle.live["points"].asInt() > 0; }
const char* const kNoRequest = "no camp made a request: the camp AI stopped planning";

class DeterminismSuite : public ::testing::TestWithParam<SuiteBattle> {};

TEST_P(DeterminismSuite, ReplaysComeOutAsTheLiveBattle) {
    const SuiteBattle& battle = GetParam();
    ReplayedBattle result = fight(battle.args, battle.seed);
    ASSERT_TRUE(campsPlanned(result)) << kNoRequest;
    EXPECT_NE(result.live["winner"].asString(), "none") << "undecided after 30 minutes";
    std::cout << "tier " << battle.tier << " " << battle.name << ": winner " << result.live["winner"].asString()
              << " after " << result.live["total_time_ms"].asInt() << " ms, " << result.live["points"].asInt()
              << " record points" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Battles, DeterminismSuite, ::testing::ValuesIn(suiteBattles()),
                         [](const ::testing::TestParamInfo<SuiteBattle>& info) { return info.param.name; });

// With the autopilot the starting troops win the first chapter in at least 8 of 10 seeds.
TEST(Campaign, StartingTroopsWinChapterOne) {
    int wins = 0;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        ReplayedBattle result = fight({"--chapter", "1"}, seed);
        ASSERT_TRUE(campsPlanned(result)) << kNoRequest << " (seed " << seed << ")";
        EXPECT_NE(result.live["winner"].asString(), "none") << "seed " << seed << ": undecided after 30 minutes";
        if (result.live["winner"].asString() == "A") ++wins;
    }
    std::cout << "chapter 1: side A won " << wins << " of 10" << std::endl;
    EXPECT_GE(wins, 8);
}

}  // namespace
