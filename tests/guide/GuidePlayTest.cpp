// The tutorial as a newcomer meets it, on the scripted desktop host (headless): a bot that does
// each guide step when it shows and otherwise trains the first hero every second wins the first
// chapter at every seed, an idle player loses it at every seed, and a lost chapter is fought again
// from its end screen.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "PlayerSave.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::TempDir;

constexpr long long kNewYear = 1767225600000LL;
constexpr long long kSeedStep = 7919000LL;  // one seed to the next, in clock milliseconds

// What a run printed and whether the host ended well.
struct Played {
    bool ok = false;
    std::string log;
    std::string tail() const { return log.size() > 1500 ? log.substr(log.size() - 1500) : log; }
    bool has(const std::string& text) const { return log.find(text) != std::string::npos; }
};

// One run on data; saveJson, when given, is the player's save before it.
Played play(const TempDir& data, const std::string& script, int seed, const std::string& saveJson = "") {
    TempDir scratch;
    if (!saveJson.empty()) {
        std::ofstream(scratch.file("save.json")) << saveJson;
        playersave::copy(scratch.file("save.json"), data.path());
    }
    std::ofstream(scratch.file("script.txt")) << script;
    const std::string command = "PEBBLEMARCH_DATA_DIR='" + data.path() + "' '" + DESKTOP_HOST_PATH + "' --headless --script '" +
                                scratch.file("script.txt") + "' --clock " + std::to_string(kNewYear + seed * kSeedStep) + " > '" +
                                scratch.file("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(scratch.file("out.txt"));
    std::stringstream text;
    text << out.rdbuf();
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, text.str()};
}

// The first hero every second until the guide shows a step (or, with no path, the battle ends).
std::string trainUntil(const std::string& path, int seconds) {
    return "repeat " + std::to_string(seconds) + " until " + path + "\n  tap panel_hero;hero_item_selection0\n  wait 1000\nend\n";
}

// From a first start into the first battle, its four steps followed as the bot follows them.
std::string firstBattle() {
    std::string s = "frames 120\nguide\nframes 10\nguide\nframes 30\nguide\nuntil GuideDialog 20000\n";
    for (int step = 0; step < 4; ++step) {
        s += "guide\n";
        if (step < 3) s += trainUntil("GuideDialog", 300);
    }
    return s + trainUntil("BattleEndLayer", 600) + "frames 200\ntext BattleEndLayer;label_title\n";
}

const char* const kGuideOver = "{\"novice_guide_flag\": \"6:1\"}";

class FirstChapterSeeds : public ::testing::TestWithParam<int> {};

// Five seeds a case, so the cases share the cores.
TEST_P(FirstChapterSeeds, TheGuidedBotWinsAndTheIdlePlayerLoses) {
    for (int seed = GetParam(); seed < GetParam() + 5; ++seed) {
        TempDir bot;
        const Played won = play(bot, firstBattle() + "quit\n", seed);
        ASSERT_TRUE(won.ok) << "seed " << seed << "\n" << won.tail();
        EXPECT_TRUE(won.has("label_title: Victory")) << "seed " << seed << "\n" << won.tail();
        TempDir idle;
        const Played lost = play(idle,
                                 "frames 120\ntap item_chapter1\nframes 60\ntap panel_battle_content;btn_battle\n"
                                 "until btn_pause 20000\nuntil BattleEndLayer 1900000\nframes 200\ntext BattleEndLayer;label_title\nquit\n",
                                 seed, kGuideOver);
        ASSERT_TRUE(lost.ok) << "seed " << seed << "\n" << lost.tail();
        EXPECT_TRUE(lost.has("label_title: Defeat")) << "seed " << seed << "\n" << lost.tail();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstChapterSeeds, ::testing::Values(1, 6, 11, 16));

// A lost chapter says so, gives a tip and fights again from its preparation screen; closing that
// screen goes back to the menu rather than to the ended battle, after a second retry too.
TEST(LostBattle, TheEndScreenSaysDefeatWithATipAndTheRetryFightsAgainOrLeavesToTheMenu) {
    const std::string fight = "tap panel_battle_content;btn_battle\nuntil btn_pause 20000\nuntil BattleEndLayer 1900000\nframes 200\n";
    const std::string lose = "frames 120\ntap item_chapter1\nframes 60\n" + fight + "tap BattleEndLayer;panel_bottom;btn_retry\nframes 60\n";
    TempDir again;
    const Played fought = play(again, lose + fight + "text BattleEndLayer;label_title\ntext BattleEndLayer;panel_bottom;label_defeat_tip\nquit\n", 1,
                               kGuideOver);
    ASSERT_TRUE(fought.ok) << fought.tail();
    EXPECT_TRUE(fought.has("label_title: Defeat")) << fought.tail();
    EXPECT_TRUE(fought.has("label_defeat_tip: Tip: gather several heroes")) << fought.tail();
    // A retried battle lost again retries as the first did, and its preparation screen still
    // leads back to the menu.
    for (int retries : {1, 2}) {
        std::string script = lose;
        for (int again = 1; again < retries; ++again) script += fight + "tap BattleEndLayer;panel_bottom;btn_retry\nframes 60\n";
        TempDir closed;
        const Played left = play(closed, script + "tap panel_battle_content;btn_close\nuntil MainUILayer 60000\nquit\n", 1, kGuideOver);
        EXPECT_TRUE(left.ok) << retries << " retries\n" << left.tail();
    }
}

}  // namespace
