/*
 * Puts widgets on a test stage, drives them with simulated taps and frames, and checks what they
 * report back. Each interactive test builds its widgets, hands them to onStage, then uses tap or
 * frame to move time on before reading results. Small recorder types collect the callbacks, so a
 * test can check their number and order. The layout tests need no stage and read sizes, names and
 * positions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "UI/KelUILayer.h"
#include "UI/ViewLine.h"
#include "UiFixture.h"
#include "Utils/ViewHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/ShaderProgram.h"
#include "engine/platform/GLView.h"

namespace {

using uitest::UiTest;

class WidgetTest : public UiTest {
protected:
    KelButton* button(const eng::Vec2& at) {
        KelButton* b = KelButton::create();
        b->setSize(eng::Size(100, 50));
        b->setPosition(at);
        return b;
    }
    // Reads the recorded engine calls and keeps those whose text begins with "playEffect". With
    // another audio engine the loop runs over the still empty result, so the answer is an empty
    // list.
    std::vector<std::string> effects() {
        std::vector<std::string> played;
        auto* audio = dynamic_cast<eng::NullAudioEngine*>(eng::AudioEngine::getInstance());
        for (const std::string& call : audio ? audio->calls() : played) {
            if (call.rfind("playEffect", 0) == 0) played.push_back(call);
        }
        return played;
    }
};

struct Clicks : eng::Ref {
    std::vector<KelButton*> touched;
    void onTouched(KelButton* b) { touched.push_back(b); }
};

TEST_F(WidgetTest, AButtonCallsItsListenerAndClicksUnlessDisabled) {
    // Drops calls recorded earlier, so that the counts below come from this test's taps alone.
    if (auto* audio = dynamic_cast<eng::NullAudioEngine*>(eng::AudioEngine::getInstance())) audio->clearCalls();
    Clicks clicks;
    KelButton* b = button(eng::Vec2(200, 200));
    b->addTouchDownListener(&clicks, &Clicks::onTouched);
    onStage(b);
    tap(eng::Vec2(200, 200));
    ASSERT_EQ(clicks.touched.size(), 1u);
    EXPECT_EQ(effects().size(), 1u);
    // Lifting the finger away from the button is no click.
    tap(eng::Vec2(200, 200), eng::Vec2(500, 500));
    EXPECT_EQ(clicks.touched.size(), 1u);

    // Disabling must silence both the listener and the sound. Both counts stay at 1, which also
    // shows that the lifted-away tap above played nothing.
    b->setDisabledState();
    EXPECT_EQ(b->getButtonState(), KelButton::STATE_DISABLED);
    EXPECT_EQ(b->getNormalRenderer()->getShaderProgram()->getName(), "Gray.shader");
    tap(eng::Vec2(200, 200));
    EXPECT_EQ(clicks.touched.size(), 1u);
    EXPECT_EQ(effects().size(), 1u);

    b->setNormalState();
    EXPECT_NE(b->getNormalRenderer()->getShaderProgram()->getName(), "Gray.shader");
    tap(eng::Vec2(200, 200));
    EXPECT_EQ(clicks.touched.size(), 2u);
}

// Is both the tab container and its own listener. It records a tab only when onTabBtnTouched
// answers true, so the list holds real changes of selection and not mere touches.
struct TabPanel : KelLayout {
    std::vector<KelButton*> changed;
    void onTab(KelButton* b) {
        if (onTabBtnTouched(b)) changed.push_back(b);
    }
};

TEST_F(WidgetTest, TouchingTheSelectedTabAgainDoesNothing) {
    // KelLayout::create() would build a plain KelLayout, so the subclass goes through new, init
    // and autorelease by hand.
    auto* panel = new TabPanel();
    panel->init();
    panel->autorelease();
    panel->setSize(eng::Size(1280, 720));
    KelButton* first = button(eng::Vec2(100, 100));
    KelButton* second = button(eng::Vec2(300, 100));
    for (KelButton* tab : {first, second}) {
        // A tab has to be added twice: as a child to be part of the panel, and as a tab button to
        // take part in the selection.
        panel->addChild(tab);
        panel->addTabBtn(tab);
    }
    panel->addTabBtnTouchedListener(panel, &TabPanel::onTab);
    onStage(panel);

    tap(eng::Vec2(100, 100));
    EXPECT_EQ(panel->changed, std::vector<KelButton*>{first});
    EXPECT_EQ(first->getButtonState(), KelButton::STATE_CHECKED);
    // A checked tab takes no touch, and asked directly it answers false.
    tap(eng::Vec2(100, 100));
    EXPECT_FALSE(panel->onTabBtnTouched(first));
    EXPECT_EQ(panel->changed.size(), 1u);

    // Choosing the second tab must also put the first back to normal, leaving one checked tab.
    tap(eng::Vec2(300, 100));
    EXPECT_EQ(panel->changed, (std::vector<KelButton*>{first, second}));
    EXPECT_EQ(first->getButtonState(), KelButton::STATE_NORMAL);
    EXPECT_EQ(second->getButtonState(), KelButton::STATE_CHECKED);
    EXPECT_EQ(panel->getSelectedTabBtn(), second);
}

// Cells 0 to 4 fill the first line, 5 to 9 the second, and 10 and 11 open a third that stays
// short. The list's items are the lines, not the cells.
TEST_F(WidgetTest, TwelveCellsInLinesOfFiveMakeThreeLines) {
    KelListView* list = KelListView::create();
    list->setSize(eng::Size(600, 300));
    list->setPerLineCount(5);
    list->setViewLineSize(eng::Size(600, 100));
    for (int i = 0; i < 12; ++i) {
        KelLayout* cell = KelLayout::create();
        cell->setSize(eng::Size(100, 90));
        list->pushBackCustomItemInViewLine(cell);
    }
    ASSERT_EQ(list->getItems().size(), 3u);
    const size_t counts[] = {5, 5, 2};
    for (size_t i = 0; i < 3; ++i) {
        auto* line = dynamic_cast<ViewLine*>(list->getItem(i));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getName(), "view_line" + std::to_string(i));
        EXPECT_EQ(line->getCells().size(), counts[i]);
    }
    // Lines run top to bottom in a container three lines high.
    EXPECT_EQ(list->getInnerContainerSize(), eng::Size(600, 300));
    // With y pointing up, the first line has the greater y.
    EXPECT_GT(list->getItem(0)->getPositionY(), list->getItem(2)->getPositionY());
    // Emptying the list must restart the line numbering: a counter that ran on would name the next
    // line "view_line3".
    list->removeAllViewLineItems();
    KelLayout* cell = KelLayout::create();
    list->pushBackCustomItemInViewLine(cell);
    EXPECT_EQ(list->getItem(0)->getName(), "view_line0");
}

struct Pusher : eng::Ref {
    std::vector<int> indices;
    void push(int index) { indices.push_back(index); }
};

// With several items, index 0 is pushed inside beginSchedulePushView and the rest follow one per
// frame: 1 and 2 after two frames. The extra frame shows that filling stops at the item count.
TEST_F(WidgetTest, ScheduledFillingPushesOneItemPerFrame) {
    KelListView* list = KelListView::create();
    onStage(list);
    Pusher pusher;
    list->addJSchedulePushViewListener(&pusher, &Pusher::push);
    list->setAllItemsCount(3);
    list->beginSchedulePushView();
    EXPECT_EQ(pusher.indices, std::vector<int>{0});
    frame();
    frame();
    EXPECT_EQ(pusher.indices, (std::vector<int>{0, 1, 2}));
    frame();
    EXPECT_EQ(pusher.indices.size(), 3u);
    EXPECT_FALSE(list->isSchedulePushing());

    // One item: not at once, on the next frame.
    pusher.indices.clear();
    list->setAllItemsCount(1);
    list->beginSchedulePushView();
    EXPECT_TRUE(pusher.indices.empty());
    frame();
    // A second frame checks that the single item is not pushed again.
    frame();
    EXPECT_EQ(pusher.indices, std::vector<int>{0});
}

TEST_F(WidgetTest, WidthPercentagesOfABar) {
    KelImageView* bar = KelImageView::create();
    bar->setScale9Enabled(true);
    bar->setCapInsets(eng::Rect(10, 5, 80, 10));
    bar->setSize(eng::Size(200, 20));
    // The smallest share a nine-patch can draw: 2 x 10 / 200.
    struct Case {
        float percent;
        bool visible;
        float width, scaleX;
    };
    const Case cases[] = {
        {0.0f, false, 0, 0}, {1.5f, true, 200, 1}, {0.5f, true, 100, 1}, {0.05f, true, 20, 0.5f}, {-1.0f, false, 0, 0},
    };
    // Shares above 1 are cut to the full 200, and zero or less hides the bar. Below the smallest
    // share, 0.1, the content stays 20 wide and the scale does the rest: 0.05 gives 20 x 0.5 = 10,
    // which is 5% of 200.
    for (const Case& c : cases) {
        bar->setSizeWidthPercent(c.percent);
        EXPECT_EQ(bar->isVisible(), c.visible) << c.percent;
        // A hidden bar is checked for visibility alone; the zeros in its row are fillers.
        if (!c.visible) continue;
        EXPECT_FLOAT_EQ(bar->getContentSize().width, c.width) << c.percent;
        EXPECT_FLOAT_EQ(bar->getScaleX(), c.scaleX) << c.percent;
    }
}

TEST_F(WidgetTest, APercentageChangeRunsWhileTheBarIsOnStage) {
    KelImageView* bar = KelImageView::create();
    bar->setSize(eng::Size(200, 20));
    KelUILayer* group = onStage(bar);
    bar->setPercentChangeType(1);
    bar->startPercentChangeFromTo(0.0f, 1.0f, 2.0f);
    frame(0.5f);
    // Half a second of a two second run from 0 to 1: 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(bar->getSizeWidthPercent(), 0.25f);
    // Holds the group while it has no parent; without this, removal could free it and the bar with
    // it. The release after addChild gives this reference back.
    group->retain();
    group->removeFromParentAndCleanup(false);
    // Time that passes off stage must not count, so the share stays at 0.25.
    frame(0.5f);
    EXPECT_FLOAT_EQ(bar->getSizeWidthPercent(), 0.25f);
    scene()->addChild(group);
    group->release();
    // Far more time than the run has left: the value must stop at its target and not overshoot.
    frame(10.0f);
    EXPECT_FLOAT_EQ(bar->getSizeWidthPercent(), 1.0f);
}

// Fixed width on a 1280 x 800 frame makes the visible area 800 high while the parent is laid out
// for 720. The node sits 720 - 700 = 20 below the top, so it must land at 800 - 20 = 780. The
// width is unchanged, so x stays at 1200.
TEST_F(WidgetTest, AligningToTheTopKeepsTheDistanceFromTheTopEdge) {
    eng::GLView::getInstance()->setFrameSize(1280, 800);
    eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    KelLayout* parent = KelLayout::create();
    parent->setSize(eng::Size(1280, 720));
    KelLayout* node = KelLayout::create();
    node->setPosition(eng::Vec2(1200, 700));
    parent->addChild(node);
    ViewHelper::placeNodeAlignParent(node, VIEW_ALIGN_TOP, VIEW_ALIGN_RIGHT);
    EXPECT_EQ(node->getPosition(), eng::Vec2(1200, 780));
    // No parent: nothing moves.
    KelLayout* alone = KelLayout::create();
    alone->setPosition(eng::Vec2(5, 700));
    ViewHelper::placeNodeAlignParent(alone, VIEW_ALIGN_TOP);
    EXPECT_EQ(alone->getPosition(), eng::Vec2(5, 700));
}

}  // namespace
