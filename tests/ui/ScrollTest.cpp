#include <gtest/gtest.h>

#include <vector>

#include "UI/KelButton.h"
#include "UI/KelListView.h"
#include "UI/KelUILayer.h"
#include "UiFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using uitest::UiTest;

struct Cells : eng::Ref {
    std::vector<KelButton*> clicked;
    void onCell(KelButton* cell) { clicked.push_back(cell); }
};

// A vertical list of ten 300 x 50 cells in a 300 x 200 view at (100, 100): the inner container is
// 500 high and starts with its top at the view's top.
class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        list = KelListView::create();
        list->setDirection(eng::ui::ScrollDirection::Vertical);
        list->setSize(eng::Size(300, 200));
        list->setPosition(eng::Vec2(100, 100));
        for (int i = 0; i < 10; ++i) {
            KelButton* cell = KelButton::create();
            cell->setSize(eng::Size(300, 50));
            cell->addTouchDownListener(&cells, &Cells::onCell);
            list->pushBackCustomItem(cell);
        }
        KelUILayer* group = KelUILayer::create();
        group->setTouchMode(eng::TouchMode::OneByOne);
        group->addWidget(list);
        scene()->addChild(group);
        group->setTouchEnabled(true);
        frame();
    }
    // A finger put down at from and moved by step every frame, steps times, then lifted.
    void drag(const eng::Vec2& from, const eng::Vec2& step, int steps) {
        eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
        eng::Touch* touch = eng::Touch::create(99, from);
        touch->retain();
        dispatcher->touchesBegan({touch});
        for (int i = 1; i <= steps; ++i) {
            frame();
            touch->moveTo(from + step * static_cast<float>(i));
            dispatcher->touchesMoved({touch});
        }
        dispatcher->touchesEnded({touch});
        touch->release();
    }
    float innerY() const { return list->getInnerContainer()->getPositionY(); }

    KelListView* list = nullptr;
    Cells cells;
};

TEST_F(ScrollTest, ATapOnACellClicksItAndADragScrollsInstead) {
    EXPECT_FLOAT_EQ(innerY(), -300);
    tap(eng::Vec2(250, 275));
    ASSERT_EQ(cells.clicked.size(), 1u);
    EXPECT_EQ(cells.clicked[0], list->getItem(0));
    // Slowly up by 100 points: the list follows, the cell under the finger is no click.
    drag(eng::Vec2(250, 275), eng::Vec2(0, 2), 50);
    EXPECT_EQ(cells.clicked.size(), 1u);
    EXPECT_NEAR(innerY(), -200, 0.5);
}

TEST_F(ScrollTest, AFlickKeepsScrollingAfterTheFingerLiftsAndStopsAtTheEnd) {
    drag(eng::Vec2(250, 200), eng::Vec2(0, 10), 5);
    const float released = innerY();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_GT(innerY(), released);
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_FALSE(list->isScrolling());
    EXPECT_LE(innerY(), 0.0f);
    EXPECT_GE(innerY(), -300.0f);
    // Without bounce the container never leaves its ends, however hard the flick.
    drag(eng::Vec2(250, 120), eng::Vec2(0, 60), 5);
    for (int i = 0; i < 600; ++i) {
        frame();
        ASSERT_LE(innerY(), 0.0f);
    }
    EXPECT_FLOAT_EQ(innerY(), 0.0f);
}

TEST_F(ScrollTest, CellsClippedAwayTakeNoTouch) {
    // Cell 5 lies below the view's bottom edge (y 100) while the list shows its top.
    const eng::Vec2 cell5 = list->getItem(5)->convertToWorldSpace(eng::Vec2(150, 25));
    ASSERT_LT(cell5.y, 100);
    tap(cell5);
    EXPECT_TRUE(cells.clicked.empty());
}

}  // namespace
