/*
 * Sends taps and drags at panels, a touch block and the interactive widgets, and checks which of
 * them react and how. Positions are worked out from the sizes set in each test, so changing a size
 * or a position means working out the tap points again. List cell feedback is tested by calling
 * the cell's handler directly, without a touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scenes/TouchBlockLayer.h"
#include "UI/KelButton.h"
#include "UI/KelCheckBox.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "UI/KelPageView.h"
#include "UI/KelSlider.h"
#include "UI/KelUILayer.h"
#include "UiFixture.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using uitest::UiTest;

using PanelTouchTest = UiTest;

// One counter is shared by all the buttons of a test, so a tap that reaches two of them adds 2.
struct Clicks : eng::Ref {
    int count = 0;
    void onTouched(KelButton*) { ++count; }
};

TEST_F(PanelTouchTest, APanelRoutingItsOwnTouchesHandsThemToEveryWidgetUnderTheFinger) {
    KelLayout* panel = KelLayout::create();
    panel->setSize(eng::Size(400, 400));
    Clicks clicks;
    for (int i = 0; i < 2; ++i) {
        KelButton* button = KelButton::create();
        button->setSize(eng::Size(100, 100));
        // The buttons are centred at x 200 and 220, so they cover 150 to 250 and 170 to 270. A tap
        // at 210 hits both, and one at 165 hits only the first.
        button->setPosition(eng::Vec2(200 + i * 20, 200));
        button->addTouchDownListener(&clicks, &Clicks::onTouched);
        panel->addChild(button);
    }
    panel->setCustomTouchEnabled(true);
    scene()->addChild(panel);
    tap(eng::Vec2(210, 200));  // on both
    EXPECT_EQ(clicks.count, 2);
    tap(eng::Vec2(165, 200));  // on the first only
    EXPECT_EQ(clicks.count, 3);
    // Two fingers at once are no touch for it.
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    eng::Touch* a = eng::Touch::create(50, eng::Vec2(210, 200));
    eng::Touch* b = eng::Touch::create(51, eng::Vec2(215, 200));
    // Both fingers lie on both buttons and begin in the same call, yet the count must stay at 3.
    dispatcher->touchesBegan({a, b});
    dispatcher->touchesEnded({a, b});
    EXPECT_EQ(clicks.count, 3);
    // Off stage it hears nothing.
    panel->removeFromParent();
    tap(eng::Vec2(210, 200));
    EXPECT_EQ(clicks.count, 3);
}

TEST_F(PanelTouchTest, ListCellFeedbackByKind) {
    KelLayout* cell = KelLayout::create();
    cell->setSize(eng::Size(120, 80));
    cell->setItemSelectedType(KEL_ITEM_SELECTED_COLOR);
    // The first argument selects the step: 0 turns the feedback on, and both 2 and 3 turn it off.
    cell->preDealWithItemTouch(0, cell);
    EXPECT_EQ(cell->getColor(), eng::Color3B(150, 150, 150));
    cell->preDealWithItemTouch(2, cell);
    EXPECT_EQ(cell->getColor(), eng::Color3B::WHITE);

    cell->setItemSelectedType(KEL_ITEM_SELECTED_IMAGE);
    cell->preDealWithItemTouch(0, cell);
    ASSERT_NE(cell->getItemSelectedImg(), nullptr);
    EXPECT_EQ(cell->getItemSelectedImg()->getParent(), cell);
    // The high order draws the image above the cell's children of lower order, and its size
    // follows the cell so that it covers it.
    EXPECT_EQ(cell->getItemSelectedImg()->getLocalZOrder(), 10000);
    EXPECT_EQ(cell->getItemSelectedImg()->getContentSize(), eng::Size(120, 80));
    cell->preDealWithItemTouch(3, cell);
    // The image leaves the cell, but the cell keeps hold of it and can still return it.
    EXPECT_EQ(cell->getItemSelectedImg()->getParent(), nullptr);

    cell->setItemSelectedType(KEL_ITEM_SELECTED_SCALE);
    // The colour and the image change at once, but scaling takes a frame to show, so the cell goes
    // on stage first.
    onStage(cell);
    cell->preDealWithItemTouch(0, cell);
    frame(0.05f);
    EXPECT_FLOAT_EQ(cell->getScaleX(), 0.9f);
    cell->preDealWithItemTouch(2, cell);
    frame(0.05f);
    EXPECT_FLOAT_EQ(cell->getScaleX(), 1.0f);
}

TEST_F(PanelTouchTest, ATouchBlockLetsOnlyItsAreaThrough) {
    uitest::TouchCounter* below = addTouchCounter();
    TouchBlockLayer* block = TouchBlockLayer::create();
    // The open area reaches from (100, 100) to (150, 150), so a tap at (120, 120) gets through and
    // one at (500, 500) is stopped.
    block->setTouchArea(eng::Rect(100, 100, 50, 50));
    scene()->addChild(block);
    tap(eng::Vec2(500, 500));
    EXPECT_EQ(below->touches, 0);
    tap(eng::Vec2(120, 120));
    EXPECT_EQ(below->touches, 1);
    block->closeTouchBlock();
    // The same point that was stopped above now reaches the counter.
    tap(eng::Vec2(500, 500));
    EXPECT_EQ(below->touches, 2);
}

TEST_F(PanelTouchTest, CheckBoxesSlidersAndPages) {
    KelCheckBox* box = KelCheckBox::create();
    box->setSize(eng::Size(40, 40));
    box->setPosition(eng::Vec2(100, 100));
    std::vector<bool> states;
    box->addSelectListener([&states](eng::ui::CheckBox*, bool selected) { states.push_back(selected); });
    onStage(box);
    tap(eng::Vec2(100, 100));
    tap(eng::Vec2(100, 100));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    KelSlider* slider = KelSlider::create();
    slider->setSize(eng::Size(200, 20));
    slider->setPosition(eng::Vec2(400, 100));  // spans x 300..500
    onStage(slider);
    tap(eng::Vec2(350, 100));
    // 350 is 50 points into a track of 200, which makes 25 percent.
    EXPECT_EQ(slider->getPercent(), 25);
    tap(eng::Vec2(450, 100), eng::Vec2(900, 100));
    // The drag ends 600 points from the start of the track, which would be 300 percent, so the
    // value is held at 100.
    EXPECT_EQ(slider->getPercent(), 100);

    KelPageView* pages = KelPageView::create();
    pages->setSize(eng::Size(400, 300));
    for (int i = 0; i < 3; ++i) pages->addPage(KelLayout::create());
    onStage(pages);
    tap(eng::Vec2(300, 150), eng::Vec2(100, 150));  // half a page to the left
    // The index changes on release, while the page itself still has to slide. The frames that
    // follow let it come to rest at x 0.
    EXPECT_EQ(pages->getCurPageIndex(), 1u);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(pages->getPage(1)->getPositionX(), 0.0f);
    tap(eng::Vec2(300, 150), eng::Vec2(280, 150));  // too short a drag
    for (int i = 0; i < 30; ++i) frame();
    // A drag of 20 points on a page 400 wide doesn't turn it, so the index is still 1 after the
    // pages have settled.
    EXPECT_EQ(pages->getCurPageIndex(), 1u);
}

TEST_F(PanelTouchTest, WidgetTextsComeFromTheirNames) {
    KelLayout* panel = KelLayout::create();
    KelButton* share = KelButton::create();
    share->setName("btn_share");
    panel->addChild(share);
    Utils::setWidgetStrWithWidgetName(panel, "btn_share");
    // Compared with a lookup of the same key, so the test doesn't depend on the wording of the
    // text.
    EXPECT_EQ(share->getTitleText(), Utils::getString("btn_share"));
    // A null widget and a name that isn't in the panel must both be ignored. Nothing is checked
    // afterwards; the calls only have to return.
    Utils::setWidgetStr(nullptr);
    Utils::setWidgetStrWithWidgetName(panel, "missing");
}

}  // namespace
