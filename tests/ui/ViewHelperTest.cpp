/*
 * Runs three view helpers on real widgets: a label text over a background, a red dot with a count,
 * and scaling to a target size. The results are read back from the widgets' visibility, position,
 * text and scale.
 */
#include <gtest/gtest.h>

#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UiFixture.h"
#include "Utils/ViewHelper.h"

namespace {

using uitest::UiTest;

class ViewHelperTest : public UiTest {};

TEST_F(ViewHelperTest, ALabelBackgroundGrowsLeftForALongText) {
    KelLayout* parent = KelLayout::create();
    KelImageView* background = KelImageView::create();
    background->setSize(eng::Size(100, 30));
    background->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    background->setPosition(eng::Vec2(300, 50));  // spans x 200..300
    KelLabelBMFont* label = KelLabelBMFont::create();
    label->setSize(eng::Size(150, 20));  // wider than the background less 10
    parent->addChild(background);
    parent->addChild(label);
    // This call adds the extra picture to the background and moves the label to the middle of the
    // widened span: (140 + 300) / 2 = 220.
    ViewHelper::setLabelText(label, background, "123456");
    auto* extra = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_extra"));
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->isVisible());
    EXPECT_EQ(extra->getOpacity(), 204);
    EXPECT_EQ(extra->getColor(), eng::Color3B(35, 20, 0));
    EXPECT_EQ(extra->getAnchorPoint(), eng::Vec2(1.0f, 0.5f));
    // Missing: 150 + 10 - 100 = 60 points, so the whole runs from 140 to 300.
    EXPECT_FLOAT_EQ(label->getPositionX(), 220.0f);
    // Now 50 + 10 fits into 100, so the extra picture is hidden but kept, and the label returns to
    // the middle of 200..300.
    label->setSize(eng::Size(50, 20));
    ViewHelper::setLabelText(label, background, "1");
    EXPECT_FALSE(extra->isVisible());
    EXPECT_FLOAT_EQ(label->getPositionX(), 250.0f);
}

TEST_F(ViewHelperTest, RedDotsAndTargetSizes) {
    KelImageView* dot = KelImageView::create();
    KelLabelBMFont* count = KelLabelBMFont::create();
    count->setName("label_red_dot_count");
    dot->addChild(count);
    // The helper is given the dot alone and reaches the label through it; a count of zero hides
    // the dot.
    ViewHelper::setRedDotCount(dot, 0);
    EXPECT_FALSE(dot->isVisible());
    ViewHelper::setRedDotCount(dot, 7);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_EQ(count->getStringValue(), "7");

    KelImageView* picture = KelImageView::create();
    picture->setSize(eng::Size(120, 80));
    // The width decides here: 60 / 120 = 0.5 on both axes, where the height would have given 60 /
    // 80 = 0.75.
    ViewHelper::setScaleWithTargetSize(picture, 60);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 0.5f);
}

}  // namespace
