#include <gtest/gtest.h>

#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/CampaignChapterItem.h"
#include "Scenes/CampaignLayout.h"
#include "Scenes/ChapterTierPanel.h"
#include "Scenes/CrusadeEventLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "support/ScreenFixture.h"

namespace {

// The file of the picture an image view shows.
std::string pictureOf(eng::ui::Widget* widget) {
    // A null widget or one of another class gives an empty string, so the comparison fails instead
    // of crashing.
    auto* image = dynamic_cast<KelImageView*>(widget);
    return image ? image->getTextureFileName() : std::string();
}

class CampaignLayoutTest : public pmtest::ScreenTest {
protected:
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
    // The clock moved on by ms and no more: the ticks' frames are taken back out.
    void advanceExactly(long long ms) {
        advance(ms);
        GlobalManager::getInstance()->getGameTime(true);
    }
    // Returns null after a recorded failure when the page can't be created, which is why callers
    // assert on the result before using it.
    CampaignLayout* showPage() {
        CampaignLayout* page = CampaignLayout::create();
        EXPECT_NE(page, nullptr);
        if (page) onStage(page);
        return page;
    }
    int shownTier(CampaignLayout* page) { return page->getCurTierPanel()->getTier(); }
    KelButton* button(CampaignLayout* page, const char* name) { return page->getKelButtonByName(name); }
    // State 2 is the one these tests take as disabled; any other state counts as enabled.
    bool enabled(KelButton* button) { return button->getButtonState() != 2; }
    // Searches the panel of the current tier, so a chapter of another tier gives null. The pointer
    // belongs to that panel and should be looked up again after a slide.
    CampaignChapterItem* tile(CampaignLayout* page, int chapterId) {
        return dynamic_cast<CampaignChapterItem*>(
            page->getCurTierPanel()->getChildWidgetByName("item_chapter" + std::to_string(chapterId)));
    }
    // Frames past the end of a slide.
    void slideDone() {
        // Twenty frames of 1/60 s make about 0.33 s, which has to stay longer than the slide
        // itself.
        for (int i = 0; i < 20; ++i) frame(1.0f / 60);
    }
};

TEST_F(CampaignLayoutTest, TierButtonsStopAtTheFirstAndTheLastTierOfTheTable) {
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownTier(page), 1);
    EXPECT_EQ(textAt(page, "label_tier"), "Tier 1");
    EXPECT_FALSE(enabled(button(page, "btn_pre_tier")));
    EXPECT_TRUE(enabled(button(page, "btn_next_tier")));
    page->switchAnotherChapterTierPanel(0);
    EXPECT_FALSE(page->isMoving());

    // A new player may browse every tier ahead; the last one disables the next button.
    const int lastTier = GlobalManager::getInstance()->getLastChapterTier();
    ASSERT_GT(lastTier, 2);
    for (int tier = 2; tier <= lastTier; ++tier) {
        tap(button(page, "btn_next_tier"));
        slideDone();
        ASSERT_EQ(shownTier(page), tier);
    }
    EXPECT_EQ(textAt(page, "label_tier"), "Tier " + std::to_string(lastTier));
    EXPECT_TRUE(enabled(button(page, "btn_pre_tier")));
    EXPECT_FALSE(enabled(button(page, "btn_next_tier")));
    page->switchAnotherChapterTierPanel(lastTier + 1);
    EXPECT_FALSE(page->isMoving());
    // Its chapters are locked: dark and untouchable.
    CampaignChapterItem* first = tile(page, 10 * (lastTier - 1) + 1);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isTouchEnabled());
    EXPECT_EQ(pictureOf(first->getChildWidgetByName("img_bg")), "img_chapter_dark.png");
    // The dots follow the tier.
    KelLayout* dots = page->getKelLayoutByName("panel_page_dots");
    EXPECT_EQ(pictureOf(dots->getChildWidgetByName("img_dot" + std::to_string(lastTier))), "img_dot_s.png");
    EXPECT_EQ(pictureOf(dots->getChildWidgetByName("img_dot1")), "img_dot_o.png");
    EXPECT_EQ(dots->getChildWidgetByName("img_dot" + std::to_string(lastTier + 1)), nullptr) << "a dot a tier, none more";
}

TEST_F(CampaignLayoutTest, ASecondTouchDuringASlideIsIgnored) {
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    tap(button(page, "btn_next_tier"));
    // Stops 0.1 s into the slide, while the page still reports that it is moving.
    frame(0.1f);
    EXPECT_TRUE(page->isMoving());
    page->onNextTierBtnTouched(nullptr);  // the button itself, pressed again mid-slide
    KelLayout* holder = page->getKelLayoutByName("panel_chapter");
    // Two children are the outgoing and the incoming panel; a third would mean that the second
    // press had started another slide.
    EXPECT_EQ(holder->getChildWidgets().size(), 2u);
    slideDone();
    EXPECT_FALSE(page->isMoving());
    // Tier 2 and not 3: the press made during the slide was dropped, not kept for later.
    EXPECT_EQ(shownTier(page), 2);
    ASSERT_EQ(holder->getChildWidgets().size(), 1u);
    // The old panel is gone and the one left rests at the holder's origin, with no offset
    // remaining from the slide.
    EXPECT_EQ(holder->getChildWidgets()[0]->getName(), "panel_chapter_tier2");
    EXPECT_EQ(holder->getChildWidgets()[0]->getPosition(), eng::Vec2(0, 0));
}

TEST_F(CampaignLayoutTest, TilesSitInTwoRowsWithTruncatedGaps) {
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    ChapterTierPanel* panel = page->getCurTierPanel();
    const eng::Size size = panel->getContentSize();
    const eng::Size tileSize = tile(page, 1)->getContentSize();
    // The layouts give a 1040 x 380 panel and 170 x 170 tiles: gaps of 31.67 and 13.33 points
    // are cut to 31 and 13.
    ASSERT_EQ(size, eng::Size(1040, 380));
    // The positions below hold for these sizes alone, so a changed layout stops the test here.
    // Five tiles leave 1040 - 850 = 190 points for six gaps, and two rows leave 380 - 340 = 40 for
    // three.
    ASSERT_EQ(tileSize, eng::Size(170, 170));
    // Each column is one tile and one gap further on: 31, then 31 + 201 = 232, up to 835.
    const float xs[] = {31, 232, 433, 634, 835};
    for (int id = 1; id <= 10; ++id) {
        const int i = id - 1;
        // Chapters 1 to 5 fill the upper row at 13 + 170 + 13 = 196, and 6 to 10 the lower one at
        // 13.
        EXPECT_EQ(tile(page, id)->getPosition(), eng::Vec2(xs[i % 5], i < 5 ? 196 : 13)) << id;
    }
}

TEST_F(CampaignLayoutTest, ChaptersOpenOneAfterAnotherWithTheirStars) {
    // Written before the page is built, so the tiles pick it up on creation. One won chapter
    // yields all three tile states: won, open and locked.
    player()->setChapterStarRecord(1, 2);
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    CampaignChapterItem* won = tile(page, 1);
    CampaignChapterItem* next = tile(page, 2);
    CampaignChapterItem* locked = tile(page, 3);
    EXPECT_TRUE(won->isTouchEnabled());
    EXPECT_EQ(textAt(won, "label_chapter_num"), "1");
    EXPECT_EQ(pictureOf(won->getChildWidgetByName("img_star1")), "img_star_s.png");
    EXPECT_EQ(pictureOf(won->getChildWidgetByName("img_star2")), "img_star_s.png");
    EXPECT_EQ(pictureOf(won->getChildWidgetByName("img_star3")), "img_star_o.png");
    EXPECT_TRUE(next->isTouchEnabled());
    // An open chapter without a win hides its stars instead of showing them empty.
    EXPECT_FALSE(next->getChildWidgetByName("img_star1")->isVisible());
    EXPECT_EQ(pictureOf(next->getChildWidgetByName("img_bg")), "img_chapter.png");
    EXPECT_FALSE(locked->isTouchEnabled());
    EXPECT_FALSE(locked->getChildWidgetByName("label_chapter_num")->isVisible());
    EXPECT_EQ(pictureOf(locked->getChildWidgetByName("img_bg")), "img_chapter_dark.png");

    // A chapter won (notification 0) opens the next one on the page shown.
    player()->setChapterStarRecord(2, 3);
    // The tile pointer taken earlier is used again below, so the tile must be updated in place and
    // not replaced.
    page->onNotify(0, nullptr);
    EXPECT_TRUE(locked->isTouchEnabled());
    EXPECT_EQ(pictureOf(tile(page, 2)->getChildWidgetByName("img_star3")), "img_star_s.png");
}

TEST_F(CampaignLayoutTest, APlayerPastTierOneOpensOnHisTierAndARisenTierSlidesOn) {
    // One star in each of the ten chapters is enough to finish tier 1.
    for (int id = 1; id <= 10; ++id) player()->setChapterStarRecord(id, 1);
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shownTier(page), 2);
    // Notification 1 moves the page one tier on from the tier shown; the star records have not
    // changed since it was opened.
    page->onNotify(1, nullptr);
    slideDone();
    EXPECT_EQ(shownTier(page), 3);
    // At the last tier the notification changes nothing.
    const int lastTier = GlobalManager::getInstance()->getLastChapterTier();
    // Each round must finish its slide first, since a page in motion would still report the old
    // state.
    while (shownTier(page) < lastTier) {
        page->onNotify(1, nullptr);
        slideDone();
    }
    page->onNotify(1, nullptr);
    EXPECT_FALSE(page->isMoving());
    EXPECT_EQ(shownTier(page), lastTier);
}

TEST_F(CampaignLayoutTest, TheEventBannerShowsOnlyOnceChapterTenIsWon) {
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    KelLayout* banner = page->getKelLayoutByName("panel_event");
    page->refresh1s();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(banner->isTouchEnabled());

    // The banner needs both chapter ten won and an event that is running, with its step set after
    // active().
    for (int id = 1; id <= 10; ++id) player()->setChapterStarRecord(id, 3);
    player()->getCrusadeEventInfo()->active();
    player()->getCrusadeEventInfo()->setCurEventIndex(11);
    advanceExactly(3600000LL + 1500);  // an hour and a second and a half into the cycle
    page->refresh1s();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(banner->isTouchEnabled());
    EXPECT_EQ(textAt(banner, "label_event"), "Event");
    const int cycleMs = player()->getCrusadeEventInfo()->getCrusadeEventCycleTime();
    ASSERT_EQ(cycleMs, 3 * 86400000) << "the countdown below is written for a cycle of three days";
    // Three days less 1:00:01.5 leave 2d 22:59:58.5, and the label rounds the started second up to
    // 59.
    EXPECT_EQ(textAt(banner, "label_next_reset_left_time"), "2d 22:59:59");
    auto* progress = dynamic_cast<KelImageView*>(
        banner->getChildWidgetByName("img_progress_bg")->getChildWidgetByName("img_progress"));
    // Event index 11 means ten steps won, and 10 of 20 fill half the bar.
    EXPECT_FLOAT_EQ(progress->getSizeWidthPercent(), 0.5f);

    tap(banner);
    ASSERT_EQ(stackSize(), 1u);
    EXPECT_NE(dynamic_cast<CrusadeEventLayer*>(topLayer()), nullptr);
}

TEST_F(CampaignLayoutTest, TheAchievementButtonOpensTheListAndShowsTheClaimableCount) {
    CampaignLayout* page = showPage();
    ASSERT_NE(page, nullptr);
    KelButton* achieve = button(page, "btn_achieve");
    page->refresh1s();
    EXPECT_FALSE(achieve->getChildWidgetByName("img_red_dot")->isVisible());
    player()->setExp(16);  // level 3: the first level step can be claimed
    // The count is brought up to date first; notification 17 then makes the page show it.
    player()->refreshAchievementDotCount();
    page->onNotify(17, nullptr);
    EXPECT_TRUE(achieve->getChildWidgetByName("img_red_dot")->isVisible());
    tap(achieve);
    ASSERT_EQ(stackSize(), 1u);
    EXPECT_NE(dynamic_cast<AchievementLayer*>(topLayer()), nullptr);
}

}  // namespace
