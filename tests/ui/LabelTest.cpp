/*
 * Checks how labels turn their input into what they show: cutting a text to a width, rolling a
 * number over time, taking the alignment from the anchor and splitting tagged text into coloured
 * pieces. Width limits are derived from the label's own measurements, so the tests don't depend on
 * the metrics of a particular font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelRichText.h"
#include "UI/KelUILayer.h"
#include "UiFixture.h"
#include "engine/core/Scene.h"

namespace {

using uitest::UiTest;

class LabelTest : public UiTest {};

TEST_F(LabelTest, TextsWiderThanTheLimitAreCutWithAnEllipsis) {
    KelLabel* label = KelLabel::create();
    label->setText("Hero");
    const float fits = label->getTextSize().width;
    label->setTextWithMaxLength("Hero", fits + 1);
    EXPECT_EQ(label->getStringValue(), "Hero");

    const std::string longText = "A very long name of a hero card";
    label->setText(longText);
    const float full = label->getTextSize().width;
    label->setTextWithMaxLength(longText, full / 2);
    const std::string cut = label->getStringValue();
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // What stands before the dots must be an unchanged start of the input, so all but the last
    // three bytes are compared.
    EXPECT_EQ(longText.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);

    // A multi-byte text is never cut inside a character.
    const std::string chinese = "\xE8\x8B\xB1\xE9\x9B\x84\xE8\x8B\xB1\xE9\x9B\x84\xE8\x8B\xB1\xE9\x9B\x84";
    label->setText(chinese);
    label->setTextWithMaxLength(chinese, label->getTextSize().width * 0.6f);
    std::string shown = label->getStringValue();
    // Each character here takes three bytes in UTF-8, and so do the three dots together. A
    // remainder of 1 or 2 would mean that a character was split.
    EXPECT_EQ((shown.size() - 3) % 3, 0u) << shown;

    // No limit and no width of its own: nothing is set.
    KelLabel* empty = KelLabel::create();
    empty->setTextWithMaxLength("anything", 0);
    EXPECT_EQ(empty->getStringValue(), "");
}

TEST_F(LabelTest, NumbersRollFromZeroToAHundredOverOneSecond) {
    KelLabelBMFont* label = KelLabelBMFont::create();
    KelUILayer* group = KelUILayer::create();
    group->addWidget(label);
    scene()->addChild(group);
    label->startNumRolling(0, 100, 1.0f, nullptr);
    // Taken before any frame has run, so the start value must be shown at once.
    std::vector<std::string> shown{label->getStringValue()};
    for (int i = 0; i < 5; ++i) {
        frame(0.25f);
        shown.push_back(label->getStringValue());
    }
    // The fourth frame completes the second and reaches 100; the fifth must leave it there and not
    // go on to 125.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "25", "50", "75", "100", "100"}));
    EXPECT_FALSE(label->isNumRolling());
    EXPECT_EQ(label->getNumTo(), 100);
    EXPECT_EQ(label->getIntValue(), 100);

    // Rolling down works too: half of 0.5 s takes 10 to 5, and the format puts the x before it.
    // The null format above gave the bare number.
    label->startNumRolling(10, 0, 0.5f, "x%d");
    frame(0.25f);
    EXPECT_EQ(label->getStringValue(), "x5");
}

TEST_F(LabelTest, AnchorDecidesTheAlignmentOfABitmapLabel) {
    KelLabelBMFont* label = KelLabelBMFont::create();
    EXPECT_EQ(label->getAlignment(), 1);
    // An anchor of 0.3 gives 0 although 0.5 is nearer, so anchors aren't rounded to the closest
    // alignment.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.5f, 1}, {1.0f, 2}, {0.3f, 0}};
    for (const auto& c : cases) {
        label->setAnchorPoint(eng::Vec2(c.first, 0.5f));
        EXPECT_EQ(label->getAlignment(), c.second) << c.first;
    }
}

TEST_F(LabelTest, RichLabelTextGivesOneColouredElementPerPiece) {
    KelLayout* panel = KelLayout::create();
    panel->setSize(eng::Size(300, 40));
    panel->setDefaultRichTextSize(24);
    panel->setRichLabelText("Win <c:'FF0000'>3</c> chests");
    KelRichText* rich = panel->getRichTextElement();
    ASSERT_NE(rich, nullptr);
    // The pieces are the text before the tag, the 3 inside it and the text after it. The colour
    // ends with the closing tag, so the last piece is white again.
    ASSERT_EQ(rich->getElements().size(), 3u);
    EXPECT_EQ(rich->getElements().at(1)->text, "3");
    EXPECT_EQ(rich->getElements().at(1)->color, eng::Color3B(255, 0, 0));
    EXPECT_EQ(rich->getElements().at(2)->color, eng::Color3B::WHITE);
    EXPECT_EQ(rich->getElements().at(0)->fontSize, 24);
    EXPECT_EQ(rich->getAnchorPoint(), eng::Vec2(0, 0.5f));
    // Set again: the old pieces go.
    panel->setRichLabelText("plain");
    EXPECT_EQ(rich->getElements().size(), 1u);
    // The rich text element is kept and only refilled, so a pointer to it stays good across calls.
    EXPECT_EQ(panel->getRichTextElement(), rich);
}

}  // namespace
