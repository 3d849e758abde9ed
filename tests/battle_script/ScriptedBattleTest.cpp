// A new player's first chapter on the scripted desktop host, headless, on a fresh data directory:
// the tutorial to the preparation screen, the battle on the HUD (train, build, speed, pause and
// continue, withdraw and attack), the end screen, and back to the menu.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDataDir.h"

namespace {

using pmtest::TempDir;

std::string firstChapterScript() {
    std::ostringstream s;
    // The menu is built; the tutorial leads to chapter 1's preparation screen and into the battle.
    s << "frames 300\nguide\nframes 60\nguide\nframes 60\n"
         "tap item_chapter1\nframes 60\nexpect panel_battle_content;btn_battle\nexpect panel_my_troops;hero_item_slot2\n"
         "guide\nwait 40000\nexpect btn_pause\n";
    // The tutorial's battle steps: the introduction, training, the generator, the attack. Each
    // pauses the battle until it is followed.
    s << "guide\nwait 10000\nguide\nwait 30000\nguide\nwait 5000\nguide\n";
    s << "tap btn_speed\n";
    for (int i = 0; i < 12; ++i) s << "tap panel_hero;hero_item_selection0\nwait 1500\n";
    s << "tap panel_left;panel_building;item_building1\ntap panel_left;btn_items\n"
         "tap btn_pause\nframes 30\nexpect btn_continue\ntap btn_continue\nframes 30\n"
         "tap btn_withdraw\nwait 3000\ntap btn_attack\n";
    for (int i = 0; i < 8; ++i) s << "tap panel_hero;hero_item_selection0\nwait 1500\n";
    // Fought to its end, whoever wins; the end screen stays until it is left.
    s << "wait 150000\nexpect label_time_value\nexpect btn_next\ntap btn_next\nwait 15000\nexpect btn_replay\nquit\n";
    return s.str();
}

TEST(ScriptedBattle, FirstChapterFromItsPreparationThroughTheHudToTheMenu) {
    TempDir data;
    TempDir scratch;
    const std::string script = scratch.file("chapter1.txt");
    std::ofstream(script) << firstChapterScript();
    const std::string command = "PEBBLEMARCH_DATA_DIR='" + data.path() + "' '" + DESKTOP_HOST_PATH +
                                "' --headless --script '" + script + "' > '" + scratch.file("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream out(scratch.file("out.txt"));
    std::stringstream text;
    text << out.rdbuf();
    std::string log = text.str();
    // Failures say "line N: why" at the end of the output.
    std::string tail = log.size() > 2000 ? log.substr(log.size() - 2000) : log;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tail;
    EXPECT_NE(log.find("B:set control state:3"), std::string::npos) << "the battle did not end";
}

}  // namespace
