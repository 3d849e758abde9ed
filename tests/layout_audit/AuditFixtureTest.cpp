// The layout audit on small broken layouts, one fault each, drawn from the game's own package.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Data/GuideCommand.h"
#include "LayoutAudit.h"
#include "Manager/GuideManager.h"
#include "Scenes/GuideLayer.h"
#include "UI/KelGUIReader.h"
#include "UI/KelUILayer.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/ui/Widget.h"
#include "support/ScreenFixture.h"

namespace {

// "KIND PATH" of each finding: what it is and where, without the measures.
std::vector<std::string> kindsAndPlaces(const std::vector<std::string>& findings) {
    std::vector<std::string> out;
    for (const std::string& finding : findings) out.push_back(finding.substr(0, finding.find(':')));
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const char* const kButton = R"("classname": "Button", "options": {"scale9Enable": true, "normal": "studio/common/btn_green_n.png", )";
const char* const kLabel = R"("classname": "Label", "options": {)";

class AuditFixtureTest : public pmtest::ScreenTest {
protected:
    void TearDown() override {
        GuideManager::destroyInstance();
        pmtest::ScreenTest::TearDown();
    }
    // A full-screen panel named "fixture" holding the children (JSON records), on stage.
    eng::ui::Widget* show(const std::string& children) {
        const std::string file = dataDir() + "fixture.json";
        std::ofstream(file) << R"({"version": "1.6.0.0", "designWidth": 1280, "designHeight": 720, "widgetTree": )"
                            << R"({"classname": "Panel", "options": {"name": "fixture", "width": 1280, "height": 720}, )"
                            << R"("children": [)" << children << "]}}";
        eng::ui::Widget* root = KelGUIReader::shareReader()->widgetFromJsonFile(file.c_str());
        EXPECT_NE(root, nullptr) << children;
        if (root) group = onStage(root);
        frame();
        return root;
    }
    std::vector<std::string> audit(const LayoutAudit::FrameReader& reader = nullptr) {
        frame();
        return LayoutAudit::run(reader);
    }
    KelUILayer* group = nullptr;
};

TEST_F(AuditFixtureTest, ASoundLayoutHasNoFinding) {
    // A button on a touchable card wholly inside it, a title in a wide button, a count on its badge,
    // a label on a plate: nothing to find.
    show(std::string("{") + R"("classname": "Panel", "options": {"name": "card", "touchAble": true, "x": 100, "y": 100, "width": 300, "height": 200}, "children": [{)" +
         kButton + R"("name": "btn_in_card", "x": 150, "y": 60, "width": 120, "height": 60, "text": "Open", "fontSize": 24}}]}, {)" +
         R"("classname": "ImageView", "options": {"name": "img_badge", "fileName": "img_red_dot.png", "x": 600, "y": 400}, "children": [{)" +
         kLabel + R"("name": "label_count", "text": "3", "fontSize": 16, "x": 10, "y": 10}}]}, {)" +
         R"("classname": "ImageView", "options": {"name": "img_plate_bg", "fileName": "studio/common/tip_bg.png", "scale9Enable": true, "x": 900, "y": 400, "width": 200, "height": 60}}, {)" +
         kLabel + R"("name": "label_on_plate", "text": "Gold", "fontSize": 24, "x": 900, "y": 400}})");
    EXPECT_EQ(joined(audit()), "");
}

TEST_F(AuditFixtureTest, EachFaultIsFoundWhereItIs) {
    struct Case {
        const char* what;
        std::string children;
        std::vector<std::string> found;
    };
    const std::string scrolled =
        R"({"classname": "ScrollView", "options": {"name": "list", "x": 400, "y": 200, "width": 300, "height": 100, "direction": 1, "innerWidth": 300, "innerHeight": 400}, "children": [{)" +
        std::string(kButton) + R"("name": "btn_row_top", "x": 150, "y": 385, "width": 20, "height": 20}}, {)" + kButton +
        R"("name": "btn_row_bottom", "x": 150, "y": 15, "width": 20, "height": 20}}]})";
    const Case cases[] = {
        {"a button half off the right edge", std::string("{") + kButton + R"("name": "btn_off", "x": 1270, "y": 360, "width": 80, "height": 80}})",
         {"offscreen fixture;btn_off"}},
        {"a button too small to touch", std::string("{") + kButton + R"("name": "btn_tiny", "x": 640, "y": 360, "width": 30, "height": 30}})",
         {"small fixture;btn_tiny"}},
        {"a button shrunk with its panel",
         R"({"classname": "Panel", "options": {"name": "shrunk", "scaleX": 0.5, "scaleY": 0.5, "width": 400, "height": 400}, "children": [{)" +
             std::string(kButton) + R"("name": "btn_shrunk", "x": 200, "y": 200, "width": 60, "height": 60}}]})",
         {"small fixture;shrunk;btn_shrunk"}},
        {"letters too small to read", std::string("{") + kLabel + R"("name": "label_tiny", "text": "Tiny", "fontSize": 9, "x": 640, "y": 360}})",
         {"small fixture;label_tiny"}},
        {"two buttons overlapping",
         std::string("{") + kButton + R"("name": "btn_a", "x": 600, "y": 360, "width": 100, "height": 60}}, {)" + kButton +
             R"("name": "btn_b", "x": 660, "y": 380, "width": 100, "height": 60}})",
         {"overlap fixture;btn_a"}},
        {"a text taller than its box",
         std::string("{") + kLabel + R"("name": "label_long", "text": "A text far too long for its box", "fontSize": 20, "areaWidth": 120, "areaHeight": 24, "x": 640, "y": 360}})",
         {"overflow fixture;label_long"}},
        {"a title wider than its button",
         std::string("{") + kButton + R"("name": "btn_narrow", "x": 640, "y": 360, "width": 90, "height": 60, "text": "Buildings", "fontSize": 30}})",
         {"overflow fixture;btn_narrow title"}},
        {"a text cut by its clipping panel",
         R"({"classname": "Panel", "options": {"name": "clip", "clipAble": true, "x": 500, "y": 300, "width": 200, "height": 30}, "children": [{)" +
             std::string(kLabel) + R"("name": "label_cut", "text": "Descenders", "fontSize": 24, "x": 100, "y": 2}}]})",
         {"clipped fixture;clip;label_cut"}},
        {"two texts on one place",
         std::string("{") + kLabel + R"("name": "label_one", "text": "Tier 2", "fontSize": 24, "x": 640, "y": 360}}, {)" + kLabel +
             R"("name": "label_two", "text": "12,345", "fontSize": 24, "x": 660, "y": 364}})",
         {"over-text fixture;label_one"}},
        {"a price over its coin",
         R"({"classname": "ImageView", "options": {"name": "img_coin", "fileName": "img_gold.png", "x": 640, "y": 360}}, {)" +
             std::string(kLabel) + R"("name": "label_price", "text": "50", "fontSize": 24, "x": 645, "y": 360}})",
         {"over-icon fixture;label_price"}},
        {"a price on a plate drawn over a coin, which the plate hides",
         R"({"classname": "ImageView", "options": {"name": "img_coin", "fileName": "img_gold.png", "x": 640, "y": 360}}, {)"
         R"("classname": "ImageView", "options": {"name": "img_plate_bg", "fileName": "studio/common/tip_bg.png", "scale9Enable": true, "x": 650, "y": 360, "width": 200, "height": 80}}, {)" +
             std::string(kLabel) + R"("name": "label_price", "text": "50", "fontSize": 24, "x": 645, "y": 360}})",
         {}},
        {"a text showing its key", std::string("{") + kLabel + R"("name": "label_key", "text": "${no_such_text}", "fontSize": 20, "x": 640, "y": 360}})",
         {"key fixture;label_key"}},
        {"a tiny row scrolled into view, and one out of it", scrolled, {"small fixture;list;btn_row_top"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::ui::Widget* root = show(c.children);
        EXPECT_EQ(joined(kindsAndPlaces(audit())), joined(c.found));
        if (root) group->removeFromParent();
    }
}

TEST_F(AuditFixtureTest, AGuideStepMustLeadToAWidgetAndPointOnScreen) {
    eng::ui::Widget* root = show(std::string("{") + kButton + R"("name": "btn_far", "x": 1360, "y": 360, "width": 120, "height": 60}})");
    ASSERT_NE(root, nullptr);
    GuideLayer* layer = GuideManager::getInstance()->getGuideLayer();
    GuideCommand* command = GuideCommand::create();
    command->setCommandName("TouchFar");
    command->setTouchNodeName("btn_nowhere");
    layer->setCurGuideCommand(command);
    layer->attachToRootLayer();
    EXPECT_EQ(joined(kindsAndPlaces(audit())), "offscreen fixture;btn_far\nguide-path guide TouchFar\n");

    // The ring is kept on screen as far as it can be; round a widget beyond the edge it cannot.
    command->setTouchNodeName("btn_far");
    layer->setTouchAreaWithWidget(root->getChildWidgetByName("btn_far"), 1);
    EXPECT_EQ(joined(kindsAndPlaces(audit())), "offscreen fixture;btn_far\nguide-offscreen guide TouchFar\n");
    layer->detachSelf();
}

// Contrast needs drawn pixels: the frame is drawn offscreen over the screens' dark blue backdrop.
TEST_F(AuditFixtureTest, DimTextOnADarkBackdropHasTooLittleContrast) {
    drawOffscreen();
    show(std::string("{") + kLabel + R"("name": "label_dim", "text": "Hardly seen", "fontSize": 20, "colorR": 70, "colorG": 84, "colorB": 110, "x": 400, "y": 360}}, {)" +
         kLabel + R"("name": "label_large_dim", "text": "Large and dim", "fontSize": 30, "colorR": 110, "colorG": 130, "colorB": 160, "x": 640, "y": 200}}, {)" +
         kLabel + R"("name": "label_bright", "text": "Clearly seen", "fontSize": 20, "x": 900, "y": 360}})");
    auto reader = [](eng::Image& frame) {
        eng::Director* director = eng::Director::getInstance();
        director->drawScene();
        return director->getPainter()->readPixels(frame);
    };
    // 110,130,160 on 38,52,74 is about 3.3:1: enough from 24 points, too little below.
    EXPECT_EQ(joined(kindsAndPlaces(audit(reader))), "contrast fixture;label_dim\n");
    EXPECT_EQ(joined(kindsAndPlaces(audit())), "") << "no pixels, no contrast check";
}

}  // namespace
