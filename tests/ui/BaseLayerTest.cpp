/*
 * Checks how GameBaseLayer dialogs treat touches, where the close button is placed and how layouts
 * are reused. A small Dialog.csb is written into the test's package during SetUp(), and
 * showDialog() builds a layer from it and pushes it on GlobalManager's stack. The tests then send
 * touches and look at the stack, the parents and the recorded button callbacks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Manager/GlobalManager.h"
#include "Scenes/GameBaseLayer.h"
#include "UI/KelButton.h"
#include "UI/KelLayout.h"
#include "UiFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using uitest::UiTest;

class BaseLayerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeLayout("Dialog.csb", uitest::dialogLayoutJson());
    }
    // A dialog with a close button that also closes on a touch outside, on stage as the top layer.
    GameBaseLayer* showDialog() {
        GameBaseLayer* layer = GameBaseLayer::create();
        // The UI layer is made first, then the panel from the layout file, and then the close
        // button, which needs the panel as its parent.
        layer->initUILayer();
        EXPECT_TRUE(layer->initRootPanel("Dialog.csb"));
        layer->placeCloseBtn(layer->getRootPanel(), true);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        return layer;
    }
};

TEST_F(BaseLayerTest, TouchOutsideThePanelClosesADialog) {
    // The panel covers x 340..940, y 210..510.
    const eng::Vec2 inside(500, 300), outside(100, 100);
    struct Case {
        const char* what;
        eng::Vec2 from, to;
        bool closes;
    };
    // Where the touch starts decides, not where it ends: a drag from outside onto the panel closes
    // the dialog, and a drag off the panel leaves it open.
    const Case cases[] = {
        {"inside", inside, inside, false},
        {"outside", outside, outside, true},
        {"starts outside, ends inside", outside, inside, true},
        {"starts inside, ends outside", inside, outside, false},
    };
    for (const Case& c : cases) {
        GameBaseLayer* layer = showDialog();
        // Closing takes the layer off the stage, which could free it; the extra reference keeps it
        // valid for the getParent() check.
        layer->retain();
        tap(c.from, c.to);
        EXPECT_EQ(layer->getParent() == nullptr, c.closes) << c.what;
        EXPECT_EQ(GlobalManager::getInstance()->getLayerArray().size(), c.closes ? 0u : 1u) << c.what;
        // Clears the dialog that the non-closing cases leave open, so each case starts with an
        // empty stack.
        GlobalManager::getInstance()->popAllLayer();
        layer->release();
    }
}

TEST_F(BaseLayerTest, CloseButtonSitsOnTheTopRightCorner) {
    GameBaseLayer* layer = showDialog();
    KelButton* close = layer->getCloseBtn();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getName(), "btn_close");
    EXPECT_EQ(close->getParent(), layer->getRootPanel());
    const eng::Size& size = close->getContentSize();
    // The panel is 600 x 300 and the button's edges stand 8 points beyond its corner. A 60 x 60
    // button would have its centre at (578, 278).
    EXPECT_EQ(close->getPosition(), eng::Vec2(600 - size.width / 2 + 8, 300 - size.height / 2 + 8));
}

TEST_F(BaseLayerTest, TouchesNeverReachALayerBelowTheTopOne) {
    uitest::TouchCounter* below = addTouchCounter(1000, -1000);
    // A full-screen layer without a panel: the screen is empty where the touch lands.
    GameBaseLayer* top = GameBaseLayer::create();
    top->initUILayer();
    GlobalManager::getInstance()->pushLayer(top, PUSH_OR_POP_LAYER_PLAIN);
    tap(eng::Vec2(20, 20));
    tap(eng::Vec2(640, 360));
    EXPECT_EQ(below->touches, 0);
}

TEST_F(BaseLayerTest, ALayoutIsReadOnceForEveryLayerMadeFromIt) {
    GameBaseLayer* first = GameBaseLayer::create();
    first->initUILayer();
    ASSERT_TRUE(first->initRootPanel("Dialog.csb"));
    // With the file gone, the second layer can get its panel only from what was kept after the
    // first reading.
    std::filesystem::remove(packageDir() + "studio/Dialog.csb");
    GameBaseLayer* second = GameBaseLayer::create();
    second->initUILayer();
    ASSERT_TRUE(second->initRootPanel("Dialog.csb"));
    // Two copies of one tree, not one tree shared.
    EXPECT_NE(first->getRootPanel(), second->getRootPanel());
    EXPECT_NE(first->getRootPanel()->getKelButtonByName("btn_ok"), second->getRootPanel()->getKelButtonByName("btn_ok"));
    EXPECT_EQ(second->getRootPanel()->getContentSize(), eng::Size(600, 300));
}

TEST_F(BaseLayerTest, ASecondFingerDoesNotTakeOverTheWidgetsOfTheFirst) {
    // Records the buttons in the order of their callbacks, so an extra or misplaced callback shows
    // up in the comparison.
    struct Clicks : eng::Ref {
        std::vector<KelButton*> touched;
        void onTouched(KelButton* b) { touched.push_back(b); }
    } clicks;
    GameBaseLayer* layer = showDialog();
    KelButton* ok = layer->getRootPanel()->getKelButtonByName("btn_ok");  // x 540..740, y 234..306
    KelButton* other = KelButton::create();
    other->setSize(eng::Size(100, 50));
    // The position is relative to the panel, whose lower left corner is at (340, 210), so the
    // button's centre is at (440, 270) on the screen.
    other->setPosition(eng::Vec2(100, 60));  // x 390..490, y 245..295
    layer->getRootPanel()->addChild(other);
    ok->addTouchDownListener(&clicks, &Clicks::onTouched);
    other->addTouchDownListener(&clicks, &Clicks::onTouched);

    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    // The points are the centres of the two buttons, and the different ids make these two separate
    // fingers.
    eng::Touch* first = eng::Touch::create(101, eng::Vec2(640, 270));
    eng::Touch* second = eng::Touch::create(102, eng::Vec2(440, 270));
    // Both touches are used across several dispatcher calls, so the test keeps its own references
    // until the end.
    first->retain();
    second->retain();
    dispatcher->touchesBegan({first});
    dispatcher->touchesBegan({second});
    // Lifting the first finger clicks the button under it, not the one under the second finger.
    dispatcher->touchesEnded({first});
    EXPECT_EQ(clicks.touched, std::vector<KelButton*>{ok});
    dispatcher->touchesEnded({second});
    // The second finger adds nothing even when it is lifted over its own button, because the first
    // finger had the layer's widgets when it came down.
    EXPECT_EQ(clicks.touched, std::vector<KelButton*>{ok});
    EXPECT_FALSE(ok->isHighlighted());
    EXPECT_FALSE(other->isHighlighted());
    // With both fingers up the layer's widgets answer the next touch as before.
    tap(eng::Vec2(440, 270));
    EXPECT_EQ(clicks.touched, (std::vector<KelButton*>{ok, other}));
    first->release();
    second->release();
}

}  // namespace
