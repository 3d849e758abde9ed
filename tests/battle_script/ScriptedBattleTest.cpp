// A new player's chapters on the scripted desktop host, headless, on a fresh data directory: the
// first chapter from its preparation through the HUD (train, build, speed, pause and continue,
// withdraw and attack) to the end screen and back to the menu; and a second battle kept on its end
// screen and watched again from the replay page, which must end as the battle did.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDataDir.h"

namespace {

using pmtest::TempDir;

struct Played {
    bool exitedCleanly = false;
    std::string log;
    // Failures say "line N: why" at the end of the output.
    std::string tail() const { return log.size() > 2000 ? log.substr(log.size() - 2000) : log; }
};

// Battles are seeded from the game's clock: a fixed start makes every run fight the same battles.
const char* const kClock = "1767264488885";

Played play(const std::string& script) {
    TempDir data;
    TempDir scratch;
    const std::string file = scratch.file("script.txt");
    std::ofstream(file) << script;
    const std::string command = "PEBBLEMARCH_DATA_DIR='" + data.path() + "' '" + DESKTOP_HOST_PATH +
                                "' --headless --clock " + kClock + " --script '" + file + "' > '" + scratch.file("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(scratch.file("out.txt"));
    std::stringstream text;
    text << out.rdbuf();
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, text.str()};
}

std::string repeat(const std::string& lines, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += lines;
    return all;
}

const char* const kTrain = "tap panel_hero;hero_item_selection0\n";
const char* const kTrainUntilStep = "repeat 120 until GuideDialog\ntap panel_hero;hero_item_selection0\nwait 1000\nend\n";

std::string firstChapterScript() {
    std::ostringstream s;
    // The menu is built; the tutorial leads to chapter 1's preparation screen and into the battle.
    s << "frames 300\nguide\nframes 60\nguide\nframes 60\n"
         "expect panel_battle_content;btn_battle\nexpect panel_my_troops;hero_item_slot2\n"
         "guide\nwait 40000\nexpect btn_pause\n";
    // The tutorial's battle steps: the introduction, training, the generator, the attack once five
    // footmen stand together. Each pauses the battle until it is followed.
    s << "guide\nwait 10000\nguide\nwait 30000\nguide\n" << kTrainUntilStep << "guide\n";
    s << "tap btn_speed\n" << repeat(std::string(kTrain) + "wait 1500\n", 12);
    s << "tap panel_left;panel_building;item_building1\ntap panel_left;btn_items\n"
         "tap btn_pause\nframes 30\nexpect btn_continue\ntap btn_continue\nframes 30\n"
         "tap btn_withdraw\nwait 3000\ntap btn_attack\n";
    s << repeat(std::string(kTrain) + "wait 1500\n", 8);
    // Fought to its end, whoever wins; the end screen stays until it is left.
    s << "wait 150000\nexpect label_time_value\nexpect btn_next\ntap btn_next\nwait 15000\nexpect btn_replay\nquit\n";
    return s.str();
}

// At x4, heroes held back until the house is full, then sent together and trained again as they
// fall: chapter 1 is won this way. The tutorial's battle ends its steps attacking, and Withdraw,
// just shown in Attack's place, takes a touch only after its half second.
std::string fightToWin(bool attacking) {
    const std::string train = std::string(kTrain) + "frames 40\n";
    return std::string("tap btn_speed\ntap btn_speed\n") + (attacking ? "wait 500\ntap btn_withdraw\n" : "") +
           repeat(train, 50) +
           "tap btn_attack\n" + repeat(train, 25);
}

std::string keptBattleScript() {
    std::ostringstream s;
    // The novice guide into chapter 1 and through its battle steps, then the chapter won.
    s << "frames 120\nguide\nframes 10\nguide\nframes 60\nguide\nframes 400\n"
         "guide\nframes 400\nguide\nframes 1200\nguide\n" << kTrainUntilStep << "guide\n";
    s << fightToWin(true) << "wait 20000\n";
    // The end screen's step frames Next, the tutorial's wish: followed, then the first chest
    // opened line by line, back to the campaign, and the achievements' introduction.
    s << "expect BattleEndLayer;panel_bottom;btn_save\nguide\nwait 4000\n"
         "guide\nframes 60\nguide\nframes 60\nguide\nframes 60\n"
      << repeat("touch 640 360\nframes 40\n", 5) << "guide\nframes 60\nguide\nframes 30\ntap AchievementLayer;btn_close\nframes 30\n";
    // Chapter 1 again; the preparation screen's troops steps: the panel, a hero of the list (already
    // marching), the confirmation.
    s << "tap item_chapter1\nframes 60\nguide\nframes 30\ntap hero_item103\nframes 30\ntap panel_change_my_troops;btn_confirm\nframes 30\n"
         "tap panel_battle_content;btn_battle\nframes 400\nexpect btn_pause\n";
    s << fightToWin(false) << "wait 20000\n";
    // No guide step over this end screen: the record is kept.
    s << "text BattleEndLayer;label_time_value\nexpect BattleEndLayer;img_star1;img_star_large\n"
         "tap BattleEndLayer;panel_bottom;btn_save\nframes 10\nexpect BattleEndLayer;panel_bottom;btn_saved\n"
         "tap BattleEndLayer;panel_bottom;btn_next\nwait 4000\n";
    // The replay page lists it; watched at x4, it ends where the battle ended.
    s << "tap btn_replay\nframes 40\ntext ReplayLayout;label_replay_count\n"
         "tap ReplayLayout;listview_replay;btn_view\nframes 400\nexpect btn_pause\ntap btn_speed\ntap btn_speed\n"
         "wait 80000\n";
    s << "text BattleEndLayer;label_time_value\nexpect BattleEndLayer;img_star1;img_star_large\n"
         "tap BattleEndLayer;panel_bottom;btn_next\nwait 4000\nexpect btn_replay\nquit\n";
    return s.str();
}

// Every match of the pattern's first group, in order.
std::vector<std::string> allOf(const std::string& text, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

TEST(ScriptedBattle, FirstChapterFromItsPreparationThroughTheHudToTheMenu) {
    const Played played = play(firstChapterScript());
    ASSERT_TRUE(played.exitedCleanly) << played.tail();
    EXPECT_NE(played.log.find("B:set control state:3"), std::string::npos) << "the battle did not end";
}

TEST(ScriptedBattle, ASecondBattleKeptOnItsEndScreenReplaysToTheSameEnd) {
    const Played played = play(keptBattleScript());
    ASSERT_TRUE(played.exitedCleanly) << played.tail();
    EXPECT_NE(played.log.find("ReplayLayout;label_replay_count: 1/"), std::string::npos) << played.tail();
    const std::vector<std::string> shown = allOf(played.log, "BattleEndLayer;label_time_value: (\\S+)");
    ASSERT_EQ(shown.size(), 2u) << played.tail();
    EXPECT_EQ(shown[1], shown[0]);
    // Both castles' ends: the two battles and the replay, the last two at the same battle time.
    const std::vector<std::string> ends = allOf(played.log, "\\[(\\d+)\\]B:set control state:3");
    ASSERT_EQ(ends.size(), 3u) << played.tail();
    EXPECT_EQ(ends[2], ends[1]);
}

}  // namespace
