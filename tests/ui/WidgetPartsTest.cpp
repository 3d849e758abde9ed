/*
 * Checks that widgets and nodes keep their own internal parts when their children are removed. A
 * table of factories feeds one broad test, which compares the amount drawn before and after a
 * clear, some resizing and a copy. Narrower tests cover clipping nodes, scroll views, touch
 * groups, page views, cost buttons and the z-order of parts. Drawing goes to a null painter, so
 * the results are counts and an order of calls, not pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/KelButton.h"
#include "UI/KelCheckBox.h"
#include "UI/KelClippingNode.h"
#include "UI/KelImageView.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelAtlas.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "UI/KelLoadingBar.h"
#include "UI/KelPageView.h"
#include "UI/KelScrollView.h"
#include "UI/KelSlider.h"
#include "UI/KelTextField.h"
#include "UI/KelUILayer.h"
#include "UiFixture.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/null/NullPainter.h"
#include "engine/ui/RichText.h"

namespace {

using uitest::UiTest;
using eng::ui::Widget;

class WidgetPartsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        eng::Image picture;
        picture.width = picture.height = 16;
        // Four bytes for each of the 16 x 16 pixels, 1024 in all. The value 200 also fills the
        // alpha byte, so the picture is not fully transparent.
        picture.rgba.assign(16 * 16 * 4, 200);
        ASSERT_TRUE(eng::savePngFile(picture, packageDir() + "/part.png"));
    }
    // Visits the widget directly with an identity transform and a painter of its own, so its
    // parents and the rest of the scene add nothing to the count. Quads and triangles are summed
    // because a part may be drawn as either.
    static int quadsDrawn(Widget* widget) {
        eng::NullPainter painter;
        painter.beginFrame(eng::Viewport{1280, 720, 1.0f, eng::Vec2()}, eng::Color4B());
        widget->visit(painter, eng::AffineTransform::IDENTITY);
        painter.endFrame();
        return painter.getQuadCount() + painter.getTriangleCount();
    }
};

// One row of the table. Since draws defaults to true, a row names it just to opt out, as the
// bitmap-font label does.
struct Kind {
    const char* name;
    std::function<Widget*()> make;
    bool draws = true;  // false: nothing to draw here (no bitmap font in the test's package)
};

// Every kind with every drawing part it has set, as a screen sets them.
std::vector<Kind> kinds() {
    // Building the table creates no widget. Each factory runs when the test calls make, by which
    // time SetUp has saved part.png.
    return {
        {"Layout", [] {
             KelLayout* w = KelLayout::create();
             w->setBackGroundImage("part.png");
             w->setBackGroundImageScale9Enabled(true);
             return w;
         }},
        {"KelLayout rich text", [] {
             KelLayout* w = KelLayout::create();
             w->setSize(eng::Size(200, 40));
             w->setRichLabelText("Win <c:'FF0000'>3</c> chests");
             return w;
         }},
        {"Button", [] {
             KelButton* w = KelButton::create();
             w->loadTextures("part.png", "part.png", "part.png");
             w->setTitleText("OK");
             return w;
         }},
        {"KelButton with a cost", [] {
             KelButton* w = KelButton::create();
             w->loadTextureNormal("part.png");
             w->setBtnTitleAndResourceCount("Buy", 20, KEL_RESOURCE_GOLD);
             return w;
         }},
        {"CheckBox", [] {
             KelCheckBox* w = KelCheckBox::create();
             w->loadTextures("part.png", "part.png", "part.png", "part.png", "part.png");
             w->setSelectedState(true);
             return w;
         }},
        {"ImageView", [] {
             KelImageView* w = KelImageView::create();
             w->loadTexture("part.png");
             return w;
         }},
        {"LoadingBar", [] {
             KelLoadingBar* w = KelLoadingBar::create();
             w->loadTexture("part.png");
             w->setPercent(50);
             return w;
         }},
        {"Slider", [] {
             KelSlider* w = KelSlider::create();
             w->loadBarTexture("part.png");
             w->loadProgressBarTexture("part.png");
             w->loadSlidBallTextures("part.png", "part.png", "part.png");
             w->setPercent(30);
             return w;
         }},
        {"Label", [] {
             KelLabel* w = KelLabel::create();
             w->setText("Gold");
             return w;
         }},
        {"LabelBMFont", [] {
             KelLabelBMFont* w = KelLabelBMFont::create();
             w->setText("12");
             return w;
         },
         false},
        {"LabelAtlas", [] {
             KelLabelAtlas* w = KelLabelAtlas::create();
             w->setProperty("12", "part.png", 8, 16, "0");
             return w;
         }},
        {"TextField", [] {
             KelTextField* w = KelTextField::create();
             w->setText("name");
             return w;
         }},
        {"RichText", [] {
             eng::ui::RichText* w = eng::ui::RichText::create();
             w->pushBackElement(eng::ui::RichElementText::create(0, eng::Color3B::WHITE, 255, "rich", "Helvetica", 20));
             return w;
         }},
        {"ScrollView", [] {
             KelScrollView* w = KelScrollView::create();
             w->setBackGroundImage("part.png");
             return w;
         }},
        {"ListView", [] {
             KelListView* w = KelListView::create();
             w->setBackGroundImage("part.png");
             return w;
         }},
        {"PageView", [] {
             KelPageView* w = KelPageView::create();
             w->setBackGroundImage("part.png");
             return w;
         }},
    };
}

// Screens refill panels with removeAllChildren(); the widget must stay whole and keep drawing its
// own pictures and texts, whatever is resized, re-titled or drawn afterwards.
TEST_F(WidgetPartsTest, RemovingAllChildrenLeavesEveryKindWhole) {
    for (const Kind& kind : kinds()) {
        // Adds the kind's name to any failure inside the loop, which would otherwise not tell the
        // rows apart.
        SCOPED_TRACE(kind.name);
        Widget* widget = kind.make();
        ASSERT_NE(widget, nullptr);
        // The size is fixed before the first count and restored before the second, so both counts
        // are taken at 300 x 200.
        widget->setSize(eng::Size(300, 200));
        onStage(widget);
        frame();
        const int before = quadsDrawn(widget);
        // Without this, a kind that drew nothing would pass the later comparisons as 0 equal to 0.
        if (kind.draws) {
            EXPECT_GT(before, 0);
        }
        // The parts are held as protected children, in a list apart from the ordinary ones. They
        // are counted after a frame has run, so parts built by then are included.
        const size_t partCount = widget->getProtectedChildren().size();

        // Gives the clear an ordinary child to remove. It is added after the first count, so that
        // count covers the widget's own drawing.
        widget->addChild(Widget::create());
        widget->removeAllChildren();
        // Going to another size and back makes the widget lay its parts out again, while leaving
        // the size used for the first count.
        widget->setSize(eng::Size(320, 210));
        widget->setSize(eng::Size(300, 200));
        widget->setColor(eng::Color3B(255, 0, 0));
        // Half opacity still leaves something to draw, so the count is not expected to drop.
        widget->setOpacity(128);
        frame();
        EXPECT_EQ(widget->getProtectedChildren().size(), partCount);
        EXPECT_EQ(quadsDrawn(widget), before);
        // A copy draws what the original draws.
        EXPECT_EQ(quadsDrawn(widget->clone()), before);
    }
}

// The guide's clipping node: clearing it clears what it clips, never the clipping itself.
TEST_F(WidgetPartsTest, AClippingNodeKeepsItsClippingWhenCleared) {
    KelClippingNode* clip = KelClippingNode::create();
    clip->addClippingNodeChild(eng::Node::create());
    scene()->addChild(clip);
    // The outer node is cleared here, yet it is the inner clipping node that must end up empty and
    // still attached.
    clip->removeAllChildren();
    ASSERT_EQ(clip->getClippingNode()->getParent(), clip);
    EXPECT_EQ(clip->getClippingNode()->getChildrenCount(), 0u);
    clip->setStencilSize(eng::Size(100, 50));
    clip->addClippingNodeChild(eng::Node::create());
    frame();
    // One child, not two: the node added before the clear is gone, and the new one went into the
    // same clipping node.
    EXPECT_EQ(clip->getClippingNode()->getChildrenCount(), 1u);
}

TEST_F(WidgetPartsTest, AScrollViewKeepsItsInnerContainer) {
    // The casts give both views the common base type that the braced list needs.
    for (eng::ui::ScrollView* view : {static_cast<eng::ui::ScrollView*>(KelScrollView::create()),
                                      static_cast<eng::ui::ScrollView*>(KelListView::create())}) {
        eng::Node* inner = view->getInnerContainer();
        // Asking the view to remove its inner container must have no effect, so the parent is
        // still the view.
        view->removeChild(inner);
        ASSERT_EQ(inner->getParent(), view);
        view->addChild(KelButton::create());
        view->setSize(eng::Size(200, 100));
        // The view reports the added button alone; its inner container is not counted as a child
        // widget.
        EXPECT_EQ(view->getChildWidgets().size(), 1u);
    }
}

// A layer of widgets cleared as a node keeps the panel it adds its widgets to.
TEST_F(WidgetPartsTest, ATouchGroupClearedAsANodeStillTakesWidgets) {
    KelUILayer* layer = KelUILayer::create();
    layer->addWidget(KelButton::create());
    scene()->addChild(layer);
    layer->removeAllChildren();
    // The root widget must survive removal from both sides: the layer's clear above and its own
    // request to leave its parent here.
    layer->getRootWidget()->removeFromParent();
    ASSERT_EQ(layer->getRootWidget()->getParent(), layer);
    // The root stays, but the button added before the clear is gone from it.
    EXPECT_TRUE(layer->getRootWidget()->getChildWidgets().empty());
    KelButton* button = KelButton::create();
    button->setName("btn_again");
    layer->addWidget(button);
    // Finding the button by name through the layer shows that it joined the layer's widget tree.
    EXPECT_EQ(layer->getWidgetByName("btn_again"), button);
    frame();
}

// Pages removed as children are no pages any more: the view does not turn to ghosts.
TEST_F(WidgetPartsTest, APageViewForgetsThePagesRemovedAsChildren) {
    KelPageView* pages = KelPageView::create();
    pages->setSize(eng::Size(400, 300));
    for (int i = 0; i < 3; ++i) pages->addPage(KelLayout::create());
    onStage(pages);
    // Pages count from 0, so this makes the last of the three the target.
    pages->scrollToPage(2);
    // The page leaves through the general child removal, not through a page call, and the view
    // must still update its list. Pages 0 and 1 remain, so the current index falls back from 2 to
    // 1.
    pages->removeChild(pages->getPage(2));
    EXPECT_EQ(pages->getPages().size(), 2u);
    EXPECT_EQ(pages->getCurPageIndex(), 1u);
    pages->removeAllChildren();
    EXPECT_TRUE(pages->getPages().empty());
    pages->addPage(KelLayout::create());
    frame();
    EXPECT_EQ(pages->getPages().size(), 1u);
    // After the list has been emptied, the first new page is the current one at index 0.
    EXPECT_EQ(pages->getCurPageIndex(), 0u);
}

TEST_F(WidgetPartsTest, ARemovedTitleOrCostOfAKelButtonIsBuiltAgain) {
    KelButton* button = KelButton::create();
    button->setSize(eng::Size(200, 80));
    button->setBtnTitleAndResourceCount("Buy", 20, KEL_RESOURCE_GOLD);
    onStage(button);
    // Unlike the protected parts, the title and the cost are ordinary children, so this does
    // remove them. The button must also forget them, which is why both getters return null
    // afterwards.
    button->removeAllChildren();
    EXPECT_EQ(button->getResourceCountLabel(), nullptr);
    EXPECT_EQ(button->getResourceIconImg(), nullptr);
    button->setBtnTitle("Sell");
    // A different count and kind show that the cost is built from the new values and not brought
    // back from the old ones.
    button->setResourceCount(30, KEL_RESOURCE_DIAMOND);
    ASSERT_NE(button->getResourceCountLabel(), nullptr);
    EXPECT_EQ(button->getResourceCountLabel()->getStringValue(), "30");
    EXPECT_EQ(button->getChildWidgetByName("label_title")->getParent(), button);
}

// A part keeps its own z-order among the children: the background under everything, the list
// cell's selection overlay over its contents.
TEST_F(WidgetPartsTest, PartsAreDrawnInZOrderAmongTheChildren) {
    eng::Node* parent = eng::Node::create();
    std::vector<int> order;
    struct Probe : eng::Node {
        std::vector<int>* log = nullptr;
        int id = 0;
        // Drawing does nothing but note the id, so the log lists the nodes in the order in which
        // they were visited.
        void draw(eng::Painter&, const eng::AffineTransform&) override { log->push_back(id); }
    };
    auto probe = [&](int id) {
        auto* p = new Probe();
        // The parent's reference keeps the probe alive once it has been added; the autorelease
        // gives up the one from new.
        p->autorelease();
        p->log = &order;
        p->id = id;
        return p;
    };
    // Children and parts are added out of z-order on purpose, and 3 and 5 share z-order 10 to test
    // a tie.
    parent->addChild(probe(1), -5);
    parent->addProtectedChild(probe(2), -10);
    parent->addChild(probe(3), 10);
    parent->addProtectedChild(probe(4), 10000);
    parent->addProtectedChild(probe(5), 10);
    eng::NullPainter painter;
    parent->visit(painter, eng::AffineTransform::IDENTITY);
    // By z-order: 2 at -10, 1 at -5, 5 and 3 at 10, 4 at 10000. On the tie the part 5 comes before
    // the child 3, although 3 was added first.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 5, 3, 4}));
    // Children removals pass the parts by.
    eng::Node* part = parent->getProtectedChildren().at(0);
    // Neither removal by pointer nor a full clear touches a part. The children 1 and 3 go, while
    // the parts 2, 4 and 5 stay attached.
    parent->removeChild(part);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getProtectedChildren().size(), 3u);
    EXPECT_EQ(part->getParent(), parent);
}

}  // namespace
