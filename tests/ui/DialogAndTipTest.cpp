#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/TipContentExtra.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UiFixture.h"
#include "Utils/VisibleRect.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

using uitest::UiTest;

// A file that can't be opened isn't reported here: the stream yields no characters and the result
// is an empty string.
std::string sourceLayout(const std::string& name) {
    std::ifstream in(std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/layouts/" + name + ".json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DialogTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeLayout("AlertDialogLayer.csb", sourceLayout("AlertDialogLayer"));
    }
    AlertDialogLayer* pushDialog() {
        AlertDialogLayer* dialog = AlertDialogLayer::create();
        // EXPECT and not ASSERT, because the ASSERT macros return without a value, which doesn't
        // compile in a function that returns a pointer.
        EXPECT_NE(dialog, nullptr);
        GlobalManager::getInstance()->pushLayer(dialog, PUSH_OR_POP_LAYER_POPUP);
        return dialog;
    }
    // The centre of a button of the dialog, in world points.
    eng::Vec2 centreOf(AlertDialogLayer* dialog, const char* name) {
        // The point is in the button's own space, so a 100 by 60 button starts from (50, 30) and
        // the conversion accounts for where the button sits.
        KelButton* button = dialog->getRootPanel()->getKelButtonByName(name);
        return button->convertToWorldSpace(eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    }
    size_t stackSize() { return GlobalManager::getInstance()->getLayerArray().size(); }
};

TEST_F(DialogTest, ADialogWithoutListenersClosesOnEitherButton) {
    // The second round relies on the first: the stack is compared with 0, so a dialog left open by
    // btn_left would fail the btn_right round too.
    for (const char* name : {"btn_left", "btn_right"}) {
        AlertDialogLayer* dialog = pushDialog();
        frame(0.1f);  // past the pop-up's bounce
        tap(centreOf(dialog, name));
        EXPECT_EQ(stackSize(), 0u) << name;
    }
}

struct Asker : eng::Ref {
    // Listener names in the order they ran. Comparing the whole vector also catches a listener
    // that ran twice, or the other button's.
    std::vector<std::string> calls;
    void onCancel(KelButton*) { calls.push_back("cancel"); }
    // Pushes another layer from inside the listener.
    void onConfirm(KelButton*) {
        calls.push_back("confirm");
        // The stack changes while the dialog is still handling the tap, so the dialog has to take
        // itself off and not whatever lies on top.
        next = GameBaseLayer::create();
        GlobalManager::getInstance()->pushLayer(next, PUSH_OR_POP_LAYER_PLAIN);
    }
    GameBaseLayer* next = nullptr;
};

TEST_F(DialogTest, TheRightListenerRunsBeforeTheDialogCloses) {
    Asker asker;
    AlertDialogLayer* dialog = pushDialog();
    dialog->addLeftBtnTouchedListener(&asker, &Asker::onCancel);
    dialog->addRightBtnTouchedListener(&asker, &Asker::onConfirm);
    frame(0.1f);
    tap(centreOf(dialog, "btn_right"));
    EXPECT_EQ(asker.calls, std::vector<std::string>{"confirm"});
    ASSERT_EQ(stackSize(), 1u);
    // The layer left over is the one pushed by the listener: had the close popped the top layer,
    // the dialog would be here instead.
    EXPECT_EQ(GlobalManager::getInstance()->getLayerArray().at(0), asker.next);
    EXPECT_EQ(asker.next->getLocalZOrder(), 1001);
}

TEST_F(DialogTest, ClosingWithoutAButtonCallsNoListener) {
    Asker asker;
    AlertDialogLayer* dialog = pushDialog();
    dialog->addLeftBtnTouchedListener(&asker, &Asker::onCancel);
    dialog->addRightBtnTouchedListener(&asker, &Asker::onConfirm);
    frame(0.1f);
    tap(eng::Vec2(5, 5));  // outside the panel
    EXPECT_EQ(stackSize(), 0u);
    pushDialog();
    GlobalManager::getInstance()->popTopLayer();  // the back key
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_TRUE(asker.calls.empty());
}

class TipTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        writeLayout("TipPanel.csb", sourceLayout("TipPanel"));
    }
    void TearDown() override {
        TipManager::destroyInstance();
        UiTest::TearDown();
    }
    TipManager* tips() { return TipManager::getInstance(); }
    TipPanel* panel() { return tips()->getPanel(); }
    uint8_t textOpacity() { return panel()->getKelLabelBMFontByName("label_1")->getOpacity(); }
    uint8_t backgroundOpacity() { return panel()->getKelImageViewByName("img_bg")->getOpacity(); }
    // Under the top of the screen, below the menu's top bar or the HUD's top row.
    float baseY() { return static_cast<float>(static_cast<int>(VisibleRect::top().y - 100 - panel()->getContentSize().height)); }
    // Frames of 0.1 s up to t seconds after the tip appeared.
    void runTo(float t) {
        while (tips()->getElapsed() < t - 1e-4f && panel()->getParent()) frame(0.1f);
    }
};

// The checks follow one timeline: rise and fade in until 0.6 s, hold until 1.6 s, then rise again
// and fade out until 2.3 s.
TEST_F(TipTest, AKindOneTipFadesInRisingHoldsAndFadesOut) {
    tips()->showTip("Upgrade complete", 1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->getParent(), scene());
    EXPECT_EQ(textOpacity(), 0);
    // The tip starts 78 points below its resting height, which is 130 points per second for 0.6 s.
    EXPECT_FLOAT_EQ(panel()->getPositionY(), baseY() - 0.6f * 130);
    // The small slack in runTo() matters here: six steps of 0.1 may add up to slightly less than
    // 0.6, and without it one frame too many would run.
    runTo(0.6f);
    EXPECT_EQ(textOpacity(), 255);
    // The background stops at four fifths of 255, while the text becomes fully opaque.
    EXPECT_EQ(backgroundOpacity(), 204);
    EXPECT_NEAR(panel()->getPositionY(), baseY(), 1e-3);
    runTo(1.5f);
    EXPECT_EQ(textOpacity(), 255);
    EXPECT_NEAR(panel()->getPositionY(), baseY(), 1e-3);
    runTo(2.2f);
    // At 2.2 s the last phase is 0.6 s into its 0.7 s. An even fade leaves about 255 / 7 = 36, and
    // the panel is about 55.7 of its 65 points up.
    EXPECT_LT(textOpacity(), 60);
    EXPECT_NEAR(panel()->getPositionY(), baseY() + 0.6f / 0.7f * 65, 0.5);
    runTo(2.3f);
    // The panel has left the scene, but the manager still holds it, so panel() can be asked for
    // its parent.
    EXPECT_EQ(panel()->getParent(), nullptr);
}

TEST_F(TipTest, ASecondTipReplacesTheFirstAndStartsOver) {
    tips()->showTip("first", 1);
    runTo(1.0f);
    TipPanel* first = panel();
    tips()->showTip("second", 3);
    // The same panel is used again with its clock back at 0, although the first tip was already 1
    // s old.
    EXPECT_EQ(panel(), first);
    EXPECT_EQ(tips()->getElapsed(), 0.0f);
    EXPECT_EQ(panel()->getKelLabelBMFontByName("label_1")->getStringValue(), "second");
    size_t panels = 0;
    // The comparison gives 0 or 1 for a child, so the sum counts the tip panels and shows that the
    // reused one wasn't added twice.
    for (eng::Node* child : scene()->getChildren()) panels += dynamic_cast<TipPanel*>(child) != nullptr;
    EXPECT_EQ(panels, 1u);
}

TEST_F(TipTest, TipsLastTheirSecondsAtDoubleSpeed) {
    eng::Director::getInstance()->getScheduler()->setTimeScale(2.0f);
    tips()->showTip("not enough energy", 2);
    // At time scale 2 these frames count as 2.8 s of scheduled time, so a tip that followed the
    // scaled clock would be much further along.
    for (int i = 0; i < 14; ++i) frame(0.1f);  // 1.4 s of real time
    EXPECT_NE(panel()->getParent(), nullptr);
    EXPECT_EQ(textOpacity(), 255);
    for (int i = 0; i < 17; ++i) frame(0.1f);
    EXPECT_EQ(panel()->getParent(), nullptr);
}

TEST_F(TipTest, AKindZeroTipStaysUntilHidden) {
    tips()->showTip("stays", 0);
    // Ten seconds, far beyond the 2.3 s that a kind 1 tip lasts.
    for (int i = 0; i < 100; ++i) frame(0.1f);
    EXPECT_NE(panel()->getParent(), nullptr);
    tips()->hideTip();
    EXPECT_EQ(panel()->getParent(), nullptr);
    // An empty text brings no panel up, even with a kind that would otherwise show one.
    tips()->showTip("", 1);
    EXPECT_EQ(panel()->getParent(), nullptr);
}

TEST_F(TipTest, TheFirstTextTakesAColourOnlyFromThreeNumbers) {
    const std::pair<const char*, eng::Color3B> cases[] = {
        {"255,0,0", eng::Color3B(255, 0, 0)}, {"255,0", eng::Color3B::WHITE}, {"1,2,3,4", eng::Color3B::WHITE},
        {"255,0,", eng::Color3B::WHITE}, {"255,,0", eng::Color3B::WHITE}, {"red,0,0", eng::Color3B::WHITE},
    };
    // The panel is reused from case to case, so white after the red first case also shows that an
    // earlier colour is reset. Two parts, four parts, an empty part and a word are all turned down
    // as a whole; no part of them is applied.
    for (const auto& c : cases) {
        TipContentExtra* extra = TipContentExtra::create();
        extra->setStringValue("label1_color", c.first);
        extra->setStringValue("label2_text", "x2");
        tips()->showTip("Got", 1, extra);
        EXPECT_EQ(panel()->getKelLabelBMFontByName("label_1")->getColor(), c.second) << c.first;
        EXPECT_TRUE(panel()->getKelLabelBMFontByName("label_2")->isVisible());
        EXPECT_EQ(panel()->getKelLabelBMFontByName("label_2")->getStringValue(), "x2");
    }
}

}  // namespace
