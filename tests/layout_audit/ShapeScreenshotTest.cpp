// The menu, the hero page, the HUD mid-battle and the end screen drawn at 4:3, 16:9, 20:9 and 21:9,
// kept in bin/screenshots to be looked at. Each passes the audit, contrast included, and the
// battlefield reaches every edge of the frame.
#include <gtest/gtest.h>

#include <string>

#include "TourFixture.h"
#include "engine/render/Image.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

using tour::Shape;

class ShapeScreenshotTest : public tour::TourTest {
protected:
    void shootAndAudit(const std::string& screen) {
        EXPECT_TRUE(shoot("shape_" + tour::shapeName(GetParam()) + "_" + screen + ".png")) << screen;
        audit(screen);
    }
};

// Unlit pixels (the clear colour is black) at an edge of the frame are a band the battlefield does not cover.
std::string darkEdges(const eng::Image& frame) {
    std::string dark;
    const int w = frame.width, h = frame.height;
    const struct {
        const char* edge;
        int x, y;
    } points[] = {{"top left", 1, 1}, {"top", w / 2, 1}, {"top right", w - 2, 1}, {"left", 1, h / 2},
                  {"right", w - 2, h / 2}, {"bottom left", 1, h - 2}, {"bottom", w / 2, h - 2}, {"bottom right", w - 2, h - 2}};
    for (const auto& point : points) {
        const uint8_t* rgb = frame.pixel(point.x, point.y);
        if (rgb[0] + rgb[1] + rgb[2] < 8) dark += std::string(point.edge) + " ";
    }
    return dark;
}

TEST_P(ShapeScreenshotTest, TheMainScreensAtEachShape) {
    ASSERT_NE(painter(), nullptr) << "no offscreen painter";
    veteranPlayer();
    start();
    run("wait 500");
    shootAndAudit("menu");
    run("tap MainUILayer;panel_bottom;btn_heroes");
    run("wait 400");
    shootAndAudit("hero_page");
    ASSERT_EQ(play({"tap MainUILayer;panel_bottom;btn_battle", "wait 400", "tap CampaignLayout;item_chapter11", "wait 500",
                    "tap panel_battle_content;btn_battle", "until BattleUILayer;btn_speed 20000", "wait 7000",
                    "tap BattleUILayer;panel_hero;hero_item_selection0", "wait 6000",
                    "tap BattleUILayer;panel_hero;hero_item_selection0", "wait 3000"}),
              "");
    shootAndAudit("hud");
    eng::Image frame;
    ASSERT_TRUE(painter()->readPixels(frame));
    EXPECT_EQ(darkEdges(frame), "") << "the battlefield leaves a black band";
    ASSERT_EQ(endBattle(false), "");
    shootAndAudit("end_screen");
    EXPECT_TRUE(findings.empty()) << "the findings are printed above, one a line";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeScreenshotTest,
                         ::testing::Values(Shape{1024, 768, true, {}}, Shape{1280, 720, true, {}},
                                           Shape{2400, 1080, true, {}}, Shape{2520, 1080, true, {}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return tour::shapeName(info.param); });

}  // namespace
