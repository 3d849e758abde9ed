// Every screen and dialog the layouts hold, opened as a player opens them and audited, at the
// phone shapes from 4:3 to 21:9 (contrast, which needs drawn pixels, at 16:9 and 20:9). Each
// finding prints as one line: shape, screen, finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/GuideCommand.h"
#include "Manager/GuideManager.h"
#include "Scenes/GuideLayer.h"
#include "Scenes/TipManager.h"
#include "TourFixture.h"

namespace {

using tour::Shape;
using tour::Stop;

// From the menu's battle tab, and back.
const std::vector<Stop>& menuStops() {
    static const std::vector<Stop> stops = {
        {"battle tab", {"tap MainUILayer;panel_bottom;btn_battle", "wait 400"}, {}},
        {"heroes tab", {"tap MainUILayer;panel_bottom;btn_heroes", "wait 400"}, {}},
        {"hero skills", {"tap panel_hero_detail;btn_skill", "wait 300"}, {"tap HeroSkillLayer;btn_close", "wait 300"}},
        {"chests tab", {"tap MainUILayer;panel_bottom;btn_chests", "wait 400"}, {}},
        {"keys shop", {"tap btn_add_keys", "wait 300"}, {"back", "wait 300"}},
        {"shop tab", {"tap MainUILayer;panel_bottom;btn_shop", "wait 400"}, {}},
        {"chest detail", {"tap panel_chest4;btn_detail", "wait 300"}, {"back", "wait 300"}},
        {"battle items", {"tap ShopLayout;btn_battle_items", "wait 400"}, {"tap ShopLayout;btn_treasue_chests", "wait 300"}},
        {"pay shop", {"tap panel_top;panel_diamond;btn_add_diamond", "wait 300"}, {"tap PayShopLayer;btn_close", "wait 300"}},
        {"replays tab", {"tap MainUILayer;panel_bottom;btn_replay", "wait 400"}, {}},
        {"item dialog", {"tap ReplayLayout;btn_add_replay_capacity", "wait 300"}, {"back", "wait 300"}},
        {"others tab", {"tap MainUILayer;panel_bottom;btn_others", "wait 400"}, {}},
        {"exit alert", {"back", "wait 300"}, {"back", "wait 300"}},
        {"gold mine", {"tap panel_top;btn_goldmine", "wait 300"}, {"tap GoldmineLayer;btn_close", "wait 300"}},
        {"achievements",
         {"tap MainUILayer;panel_bottom;btn_battle", "wait 400", "tap CampaignLayout;btn_achieve", "wait 300"},
         {"tap AchievementLayer;btn_close", "wait 300"}},
        {"crusade", {"tap CampaignLayout;panel_event", "wait 300"}, {"tap CrusadeEventLayer;btn_close", "wait 300"}},
        {"preparation", {"tap CampaignLayout;item_chapter11", "wait 500"}, {}},
        {"HUD", {"tap panel_battle_content;btn_battle", "until BattleUILayer;btn_speed 20000", "wait 8000"}, {}},
        {"HUD items", {"tap BattleUILayer;panel_left;btn_items", "wait 300"}, {"tap BattleUILayer;panel_left;btn_building", "wait 300"}},
        {"pause", {"tap btn_pause", "wait 300"}, {"tap btn_continue", "wait 300"}},
    };
    return stops;
}

class ScreenTourTest : public tour::TourTest {};

TEST_P(ScreenTourTest, EveryScreenPassesTheAudit) {
    veteranPlayer();
    start();
    audit("menu");
    // A tip that rises while a dialog shows keeps off the dialog's texts.
    run("back");
    run("wait 300");
    TipManager::getInstance()->showTip("Level up! You reached level 7", 1);
    run("wait 600");
    audit("tip over the exit alert");
    run("back");
    run("wait 1500");
    for (const Stop& stop : menuStops()) visit(stop);
    // A tip over the running battle, then both ends of it.
    TipManager::getInstance()->showTip("Upgrade complete: Lv 5", 1);
    run("wait 1000");
    audit("tip");
    const std::pair<const char*, bool> ends[] = {{"victory", false}, {"defeat", true}};
    for (const auto& [screen, playerLoses] : ends) {
        const std::string failed = endBattle(playerLoses);
        if (!failed.empty()) {
            note(screen, "cannot open: " + failed);
            break;
        }
        audit(screen);
        if (!playerLoses) {
            visit({"preparation again", {"tap BattleEndLayer;panel_bottom;btn_next", "until MainUILayer 20000", "wait 500",
                                         "tap MainUILayer;panel_bottom;btn_battle", "wait 400",
                                         "tap CampaignLayout;item_chapter11", "wait 500"},
                   {}});
            visit({"HUD again", {"tap panel_battle_content;btn_battle", "until BattleUILayer;btn_speed 20000", "wait 1000"}, {}});
        }
    }
    EXPECT_TRUE(findings.empty()) << "the findings are printed above, one a line";
}

// The novice guide's first steps on a first start, each audited as it shows.
TEST_P(ScreenTourTest, TheGuideStepsPassTheAudit) {
    start(false);
    GuideLayer* layer = GuideManager::getInstance()->getGuideLayer();
    for (int step = 1; step <= 12; ++step) {
        for (int waited = 0; waited < 10 && !layer->isShowing(); ++waited) run("wait 500");
        if (!layer->isShowing() || !layer->getCurGuideCommand()) break;
        audit("guide step " + std::to_string(step) + " " + layer->getCurGuideCommand()->getCommandName());
        if (!runFailing("guide").empty()) break;
        run("wait 500");
    }
    EXPECT_TRUE(findings.empty()) << "the findings are printed above, one a line";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenTourTest,
                         ::testing::Values(Shape{1024, 768, false, {}}, Shape{1280, 800, false, {}},
                                           Shape{1280, 720, true, {}}, Shape{2160, 1080, false, {}},
                                           Shape{2340, 1080, false, {}}, Shape{2400, 1080, true, {}},
                                           Shape{2520, 1080, false, {}}, Shape{2560, 1440, false, {}},
                                           // a notch on the left and rounded corners on a 20:9 phone
                                           Shape{2400, 1080, false, {96, 0, 48, 24}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return tour::shapeName(info.param); });

}  // namespace
