#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Data/GuideCommand.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"
#include "Scenes/GuideDialog.h"
#include "Scenes/GuideLayer.h"
#include "Scenes/MainUILayer.h"
#include "ShellFixture.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

namespace {

using shelltest::ShellTest;

class GuideTest : public ShellTest {
protected:
    GuideManager* guide() { return GuideManager::getInstance(); }
    GuideLayer* layer() { return guide()->getGuideLayer(); }
    // The manager as a new start finds it, after the player's saved progress changed.
    void restartGuide() {
        // Destroying the manager drops what it holds in memory, and the call after it builds a new
        // one from PlayerInfo. Anything the new manager should know must be saved before this.
        GuideManager::destroyInstance();
        guide();
    }
    std::pair<int, int> position() { return {guide()->getCurNoviceGroup(), guide()->getCurNoviceStep()}; }
    void winChapters(int last) {
        // Stars are recorded for chapter 1 up to last, without gaps, since guide steps and the
        // shop wait for chapters to be won. A menu already built has to refresh its locks itself.
        for (int id = 1; id <= last; ++id) PlayerInfo::getInstance()->setChapterStarRecord(id, 3);
    }
};

TEST_F(GuideTest, TheFirstStartWalksTheNoviceStepsOnTheirWidgets) {
    start(false);
    ASSERT_TRUE(layer()->isShowing());
    EXPECT_EQ(layer()->getCurGuideCommand()->getCommandName(), "Introduction");
    EXPECT_TRUE(layer()->isTouchEmptyShowNext());
    run("guide");
    EXPECT_EQ(PlayerInfo::getInstance()->getNoviceGuideFlag(), "1:2");
    frames(2);
    // "Open the campaign." asks for the page already open: done at once, and the campaign page's
    // step shows on the first chapter.
    EXPECT_EQ(position(), std::make_pair(1, 3));
    ASSERT_TRUE(layer()->isShowing());
    EXPECT_FALSE(layer()->isTouchEmptyShowNext());
    // A touch outside the framed chapter reaches nothing and does not finish the step.
    run("tap btn_heroes");
    frames(20);
    EXPECT_EQ(menu()->getCurTabBtn()->getName(), "btn_battle");
    EXPECT_EQ(position(), std::make_pair(1, 3));
    EXPECT_EQ(layer()->getCurGuideCommand()->getCommandName(), "TouchChapter");
    EXPECT_TRUE(layer()->getCircleImg()->isVisible());
}

TEST_F(GuideTest, OnceChapterFiveIsWonTheNoviceGuideRingsTheShopTab) {
    // Saved before start so that the first manager already begins at group 5.
    PlayerInfo::getInstance()->saveNoviceGuideFlag("5:1");
    start(false);
    EXPECT_FALSE(layer()->isShowing()) << "the shop is still locked";
    winChapters(5);
    // The chapters were won after the menu was built. Its locks are refreshed first, because the
    // step cannot show while the shop tab counts as locked.
    menu()->refreshLockState();
    menu()->showNextGuideCommand();
    ASSERT_TRUE(layer()->isShowing());
    run("guide");
    frames(20);
    EXPECT_EQ(position(), std::make_pair(5, 2));
    EXPECT_EQ(menu()->getCurTabBtn()->getName(), "btn_shop");
}

TEST_F(GuideTest, TheSavedNovicePositionResumesOnlyFromTwoPieces) {
    // Text that does not split into exactly two pieces falls back to 1:1, and no part of it is
    // used: "3" does not open group 3, and "1:2:3" does not resume at 1:2.
    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {"3:2", {3, 2}}, {"3", {1, 1}}, {"1:2:3", {1, 1}}, {"", {1, 1}}};
    for (const auto& c : cases) {
        PlayerInfo::getInstance()->saveNoviceGuideFlag(c.first);
        restartGuide();
        EXPECT_EQ(position(), c.second) << c.first;
    }
}

TEST_F(GuideTest, FinishingTheLastStepOfAGroupMovesToTheNextGroup) {
    start();
    PlayerInfo::getInstance()->saveNoviceGuideFlag("3:4");
    restartGuide();
    ASSERT_EQ(guide()->getNoviceScript().at(3).size(), 4u);
    GuideCommand* last = guide()->getCurNoviceGuideCommand();
    ASSERT_NE(last, nullptr);
    guide()->finishCommand(last);
    EXPECT_EQ(position(), std::make_pair(4, 1));
    EXPECT_EQ(PlayerInfo::getInstance()->getNoviceGuideFlag(), "4:1");
    // A step that is not the current one changes nothing.
    guide()->finishCommand(last);
    EXPECT_EQ(position(), std::make_pair(4, 1));
}

TEST_F(GuideTest, QueriesWaitForTheMenuAndABattlefieldQueryNeverMatchesAMenuStep) {
    PlayerInfo::getInstance()->saveNoviceGuideFlag("3:2");
    restartGuide();
    EXPECT_FALSE(guide()->isGuide("TouchChestsBtn", false, true)) << "before the menu is built";
    start(false);
    EXPECT_TRUE(guide()->isGuide("TouchBattleBtn;TouchChestsBtn", false, true));
    EXPECT_FALSE(guide()->isGuide("TouchChestsBtn", true, true));
    EXPECT_FALSE(guide()->isGuide("TouchBattleBtn", false, true));
    GameConfig::setGameEnvironmentForTest(1 << GameFuncNoNoviceGuide);
    EXPECT_FALSE(guide()->isGuide("TouchChestsBtn", false, true));
}

TEST_F(GuideTest, AStepOfTheOtherGuidesDoesNotStackButANoviceStepTakesOver) {
    start();
    winChapters(3);
    KelLayout* root = menu()->getRootPanel();
    // Two text steps of the other guides: a step is shown only where its widget is.
    auto textStep = [](const char* name, int group) {
        GuideCommand* command = GuideCommand::create();
        command->setCommandName(name);
        command->setParentId(group);
        command->setId(1);
        command->setTextKeyStr("guide_goldmine");
        return command;
    };
    GuideCommand* troops = textStep("IntroduceItems", 901);
    GuideCommand* skills = textStep("ShowSkillDetail", 902);
    guide()->showNext(root, troops);
    guide()->showNext(root, skills);
    EXPECT_EQ(layer()->getCurGuideCommand(), troops);
    GuideCommand* novice = guide()->getNoviceScript().at(1).at(1);
    guide()->showNext(root, novice);
    EXPECT_EQ(layer()->getCurGuideCommand(), novice);
}

TEST_F(GuideTest, AnOtherGuideGroupFinishedBeforeIsNotLoaded) {
    start();
    winChapters(3);
    GuideCommand* first = guide()->getOtherGuideCommand("TouchHeroSkillBtn", false);
    ASSERT_NE(first, nullptr);
    // Finishing a step moves its group on. The lookup answers only for the step a group has
    // reached, so the first name now gives null and the second is found.
    guide()->finishCommand(first);
    EXPECT_EQ(guide()->getOtherGuideCommand("TouchHeroSkillBtn", false), nullptr);
    ASSERT_NE(guide()->getOtherGuideCommand("ShowSkillDetail", false), nullptr);
    // Partial progress lives for the run only; the end of the script is kept.
    guide()->finishCommand(guide()->getOtherGuideCommand("ShowSkillDetail", false));
    EXPECT_TRUE(PlayerInfo::getInstance()->hasFinishedOtherGuide(105));
    restartGuide();
    const std::vector<int> groups = guide()->getOtherGroupIds();
    EXPECT_EQ(std::find(groups.begin(), groups.end(), 105), groups.end());
    // Group 101 was not finished and must still be there; without this check an empty list would
    // pass too.
    EXPECT_NE(std::find(groups.begin(), groups.end(), 101), groups.end());
}

TEST_F(GuideTest, TheShopCannotTakeTheBattlesItemsStep) {
    start();
    winChapters(6);
    // Group 106 is saved as finished before the restart, so the new manager leaves it out and it
    // cannot answer the queries below.
    PlayerInfo::getInstance()->saveOtherGuide(106);
    restartGuide();
    // The battle's "TouchItemsBtn" (group 109) is due, but not on the menu.
    EXPECT_EQ(guide()->getOtherGuideCommand("TouchItemsBtn", false), nullptr);
    EXPECT_EQ(guide()->getOtherGuideCommand("TouchItemsBtn", true), nullptr);
}

TEST_F(GuideTest, TheCircleScaleIsClampedAndTypeZeroShowsOnlyTheFinger) {
    start();
    // The cases are sized relative to the circle image, so they hold when the picture is
    // exchanged. Only the 60 by 60 case is fixed, and it relies on the circle being large enough
    // for the lower limit to apply.
    const float circle = layer()->getCircleImg()->getContentSize().width;
    ASSERT_GT(circle, 0.0f);
    struct Case {
        float width, height;
        int type;
        float scale;
    };
    // A widget 0.8 circles wide gives 0.88, a tenth more than its share. At that rate three
    // circles would give 3.3, which is held to 1, while the small widget is raised to 0.7. The
    // height of 10 does not pull the scale down. Type 0 keeps the finger at 1.
    const Case cases[] = {{60, 60, 1, 0.7f}, {circle * 3, circle / 2, 1, 1.0f}, {circle * 0.8f, 10, 1, 0.88f},
                          {circle * 3, 10, 0, 1.0f}};
    // No step is shown in this test, so the layer is put on screen by hand before it is given a
    // touch area.
    layer()->attachToRootLayer();
    for (const Case& c : cases) {
        eng::ui::Widget* widget = eng::ui::Widget::create();
        widget->setSize(eng::Size(c.width, c.height));
        widget->setPosition(eng::Vec2(300, 200));
        menu()->getRootPanel()->addChild(widget);
        layer()->setTouchAreaWithWidget(widget, c.type);
        EXPECT_EQ(layer()->getCircleImg()->isVisible(), c.type == 1);
        EXPECT_TRUE(layer()->getFingerImg()->isVisible());
        EXPECT_NEAR(layer()->getFingerImg()->getScale(), c.scale, 1e-4) << c.width << "x" << c.height;
        EXPECT_EQ(layer()->getTouchArea().size.width, c.width);
        widget->removeFromParent();
    }
}

// A step that points at a widget this screen lacks belongs to another screen: not shown as a
// bare text asking for what is not there.
TEST_F(GuideTest, AStepWhoseWidgetIsMissingIsLoggedAndNotShown) {
    start();
    GameConfig::setGameEnvironmentForTest(1);  // the log is a development build's
    GuideCommand* command = GuideCommand::create();
    command->setCommandName("TouchGoldmine");
    command->setParentId(900);
    command->setId(1);
    command->setTextKeyStr("guide_goldmine");
    command->setTouchNodeName("panel_top;btn_nowhere");
    command->setTouchAreaType(1);
    testing::internal::CaptureStderr();
    guide()->showNext(menu()->getRootPanel(), command);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no node:btn_nowhere"), std::string::npos);
    EXPECT_FALSE(layer()->isShowing());
}

TEST_F(GuideTest, GuideTimeCountsRealSecondsSinceTheStepShowed) {
    start(false);
    // A second passes before the step shows, so the 0 below proves that the time starts with the
    // step and not with the menu.
    frames(60);
    guide()->showNext(menu()->getRootPanel(), guide()->getCurNoviceGuideCommand());
    EXPECT_FLOAT_EQ(guide()->getGuideTime(), 0.0f);
    // A battle at speed x4 does not hurry it.
    eng::Director::getInstance()->getScheduler()->setTimeScale(4.0f);
    frames(60);
    // The scheduler belongs to the shared Director, so the normal speed is put back before the
    // check. Sixty frames must read as 1 second, not 4; the tolerance is little more than one
    // frame.
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    EXPECT_NEAR(guide()->getGuideTime(), 1.0f, 0.02f);
}

TEST_F(GuideTest, APathReachesTheCellsOfALineList) {
    start();
    KelLayout* root = KelLayout::create();
    KelListView* list = KelListView::create();
    list->setName("listview_my_chest");
    list->setPerLineCount(5);
    list->setViewLineSize(eng::Size(500, 100));
    root->addChild(list);
    // With five to a line, cells 0 to 4 fill the first line and 5 and 6 start a second. Finding
    // cell 6 shows that the search goes past the first line, though the path does not mention
    // lines.
    for (int i = 0; i < 7; ++i) {
        KelLayout* cell = KelLayout::create();
        cell->setName("item_chest" + std::to_string(i));
        list->pushBackCustomItemInViewLine(cell);
    }
    GuideCommand* command = GuideCommand::create();
    command->setTouchNodeName("listview_my_chest;item_chest6");
    eng::ui::Widget* found = command->getTouchNode(root);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getName(), "item_chest6");
}

// A list is ringed at its top left card, where a player reads the ring as "touch one of these",
// every card takes the touch, and the step's dialog moves off the cards it would have covered at the screen's centre.
TEST_F(GuideTest, AListIsRingedAtItsFirstCardAndTheDialogKeepsOffItsCards) {
    start();
    KelListView* list = KelListView::create();
    list->setSize(eng::Size(500, 300));
    list->setPosition(eng::Vec2(390, 160));
    list->setPerLineCount(5);
    list->setViewLineSize(eng::Size(500, 100));
    menu()->getRootPanel()->addChild(list);
    std::vector<KelLayout*> cells;
    for (int i = 0; i < 7; ++i) {
        KelLayout* cell = KelLayout::create();
        cell->setSize(eng::Size(90, 90));
        list->pushBackCustomItemInViewLine(cell);
        cells.push_back(cell);
    }
    layer()->attachToRootLayer();
    layer()->setTouchAreaWithWidget(list, 1);
    layer()->showGuideDialog("Touch a hero.", eng::Vec2::ZERO);
    const eng::Vec2 first = cells[0]->convertToWorldSpace(eng::Vec2::ZERO);
    // Every card takes the touch.
    EXPECT_EQ(layer()->getTouchArea().size, eng::Size(500, 300));
    EXPECT_EQ(layer()->getPointedArea(), eng::Rect(first.x, first.y, 90, 90));
    EXPECT_EQ(layer()->getCircleImg()->getPosition(), first + eng::Vec2(45, 45));
    const eng::Rect dialog = layer()->getGuideDialog()->getBoundingBox();
    for (KelLayout* cell : cells) {
        const eng::Vec2 at = cell->convertToWorldSpace(eng::Vec2::ZERO);
        EXPECT_FALSE(dialog.intersectsRect(eng::Rect(at.x, at.y, 90, 90))) << at.x << "," << at.y;
    }
    EXPECT_FALSE(dialog.intersectsRect(layer()->getFingerImg()->getBoundingBox()));
    list->removeFromParent();
}

TEST_F(GuideTest, EveryMenuStepPointsAtAWidgetOfTheMenu) {
    start();
    for (const auto& group : guide()->getNoviceScript()) {
        for (const auto& entry : group.second) {
            GuideCommand* command = entry.second;
            const std::string& name = command->getCommandName();
            const std::string& path = command->getTouchNodeName();
            const bool tabStep = name == "TouchChestsBtn" || name == "TouchBattleBtn" || name == "TouchShopBtn";
            // Only the steps for the three tab buttons are checked, and only when their path
            // starts at the bottom panel; rfind at position 0 is a prefix test. Other steps may
            // name widgets that are not in the menu at this moment.
            if (!tabStep || path.rfind("panel_bottom;", 0) != 0) continue;
            EXPECT_NE(command->getTouchNode(menu()->getRootPanel()), nullptr) << path;
        }
    }
}

// The end screen's step is followed by the menu's next one; under a battle, and under a pop-up of
// the menu, the menu is not what the player sees, so its step waits until the menu is on top again.
TEST_F(GuideTest, AMenuStepWaitsUntilTheMenuIsOnTop) {
    PlayerInfo::getInstance()->saveNoviceGuideFlag("3:1");
    for (int group : guide()->getOtherGroupIds()) PlayerInfo::getInstance()->saveOtherGuide(group);
    restartGuide();
    start(false);
    EXPECT_FALSE(layer()->isShowing()) << "the first step of group 3 is the end screen's";
    winChapters(1);
    eng::Director::getInstance()->pushScene(GameBaseScene::create());
    frames(2);
    GameBaseLayer* endScreen = GameBaseLayer::create();
    endScreen->initUILayer();
    KelLayout* root = KelLayout::create();
    KelLayout* bottom = KelLayout::create();
    bottom->setName("panel_bottom");
    KelButton* next = KelButton::create();
    next->setName("btn_next");
    next->setSize(eng::Size(100, 50));
    bottom->addChild(next);
    root->addChild(bottom);
    endScreen->addWidget(root);
    GlobalManager::getInstance()->pushLayer(endScreen, PUSH_OR_POP_LAYER_PLAIN);
    guide()->checkGuideAndShow("TouchNextBtn", root, false, true);
    ASSERT_TRUE(layer()->isShowing());
    guide()->finishCurCommand();
    EXPECT_EQ(position(), std::make_pair(3, 2));
    EXPECT_FALSE(layer()->isShowing()) << "the chests step shows over the battle";
    endScreen->popSelf();
    eng::Director::getInstance()->popScene();
    frames(2);
    ASSERT_TRUE(layer()->isShowing());
    EXPECT_EQ(layer()->getCurGuideCommand()->getCommandName(), "TouchChestsBtn");
    EXPECT_FALSE(layer()->isTouchEmptyShowNext());

    layer()->detachSelf();
    GameBaseLayer* popup = GameBaseLayer::create();
    popup->initUILayer();
    GlobalManager::getInstance()->pushLayer(popup, PUSH_OR_POP_LAYER_POPUP);
    menu()->showNextGuideCommand();
    EXPECT_FALSE(layer()->isShowing()) << "the chests step shows over a pop-up";
    popup->popSelf();
    menu()->showNextGuideCommand();
    EXPECT_TRUE(layer()->isShowing());
    run("guide");
    frames(30);
    EXPECT_EQ(position(), std::make_pair(3, 3));
}

}  // namespace
