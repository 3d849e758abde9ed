#include <cstdlib>
#include <gtest/gtest.h>

#include "Data/ChestInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/PlayerProabilityInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ChestDetailLayer.h"
#include "Scenes/ChestItem1.h"
#include "Scenes/ChestLayout.h"
#include "Scenes/ChestOpenedLayer.h"
#include "Scenes/ItemBuyOrUseLayer.h"
#include "Scenes/KeysShopLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "engine/base/RefVector.h"
#include "support/ScreenFixture.h"

namespace {

class ChestScreensTest : public pmtest::ScreenTest {
protected:
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
    // Build the page after the player's chests and slot count are set. The EXPECT checks record a
    // failure without stopping, so the layout is returned in either case.
    ChestLayout* page() {
        ChestLayout* layout = ChestLayout::create();
        EXPECT_NE(layout, nullptr);
        EXPECT_EQ(buildAndHostPage(layout), ChestLayout::kSlotCount);
        return layout;
    }
    // The hero id travels in the chest's extra integer. The default of 0 names no hero, while 103
    // makes a chest of the footman's cards. The chest is already the player's when it is returned,
    // so callers need not add it.
    ChestInfo* chapterChest(int chapterId, int heroId = 0) {
        ChestInfo* chest = ChestInfo::create();
        chest->setChestType(ChestInfo::kChapterChest);
        chest->setTier(1);
        chest->setQuality(0);
        chest->setChapterId(chapterId);
        chest->setExtraInt(heroId);
        player()->addChestInfo(chest);
        return chest;
    }
    // Leaves the dialog on the stack with 0.1 s of frames run, ready to be tapped. It adds one
    // layer each time, so an earlier dialog has to be popped before the stack is counted.
    ChestDetailLayer* detailOf(ChestInfo* chest) {
        ChestDetailLayer* detail = ChestDetailLayer::create();
        detail->setChestInfo(chest);
        GlobalManager::getInstance()->pushLayer(detail, PUSH_OR_POP_LAYER_POPUP);
        frames(0.1f);
        return detail;
    }
    eng::RefVector<ChestOpenedLayer> kept;
    // Puts the "chest_0" record at index 40 with no full successes counted. Call it before
    // openFromDetail(), as the state must be in place when the chest is opened.
    void makeNextOpeningLucky() {
        player()->checkFitProability("chest_0", 16);
        player()->getProabilityInfo("chest_0")->setIndex(40);
        player()->getProabilityInfo("chest_0")->setSuccessFullTimes(0);
    }
    // Opens the slot chest from its detail dialog; the sequence that follows.
    ChestOpenedLayer* openFromDetail(ChestInfo* chest) {
        ChestDetailLayer* detail = detailOf(chest);
        tap(detail->getRootPanel()->getKelButtonByName("btn_open"));
        frames(0.1f);
        // One layer means that the opening has replaced the dialog and does not lie on top of it.
        EXPECT_EQ(stackSize(), 1u) << "the detail has left the stack";
        // Kept beyond its closing, so the test can ask how many lines it showed.
        ChestOpenedLayer* opened = dynamic_cast<ChestOpenedLayer*>(topLayer());
        // A top layer of another kind gives null here, which is returned as it is; callers assert
        // on it before tapping.
        if (opened) kept.pushBack(opened);
        return opened;
    }
};

// With 5 slots: 0-4 open, 5 locked but touchable (it sells the slot), 6-11 locked for good.
TEST_F(ChestScreensTest, FiveSlotsLeaveOneBuyableLockAndSixDeadOnes) {
    // The slot count comes before page(), so the items are built with five open slots.
    player()->setChestMaxCount(5);
    chapterChest(3);
    ChestLayout* layout = page();
    const auto& items = layout->getChestItemArray();
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items.at(0)->getName(), "item_chest0");
    EXPECT_EQ(items.at(11)->getName(), "item_chest11");
    for (int i = 0; i < 12; ++i) {
        ChestItem1* item = items.at(i);
        // The two conditions overlap at one index: 5 is both locked (i >= 5) and touchable (i <=
        // 5). Slot 4 is only touchable and slot 6 is only locked.
        EXPECT_EQ(item->isLocked(), i >= 5) << i;
        EXPECT_EQ(item->isTouchEnabled(), i <= 5) << i;
        auto* lock = item->getKelImageViewByName("img_lock");
        EXPECT_EQ(lock->isVisible(), i >= 5) << i;
        if (i == 5) {
            EXPECT_EQ(lock->getTextureFileName(), "img_lock2.png");
        }
        if (i > 5) {
            EXPECT_EQ(lock->getTextureFileName(), "img_lock1.png") << i;
        }
    }
    EXPECT_EQ(items.at(0)->getChestInfo()->getChapterId(), 3);
    EXPECT_EQ(textAt(items.at(0), "label_chest_name"), "Chapter 3 Chest");
    EXPECT_EQ(items.at(0)->getKelImageViewByName("img_bg")->getTextureFileName(), "img_chest_bg2.png");
    // Only one chest was added, so slot 1 is open but empty: no icon, and a different background
    // from slot 0.
    EXPECT_FALSE(shownAt(items.at(1), "img_icon"));
    EXPECT_EQ(items.at(1)->getKelImageViewByName("img_bg")->getTextureFileName(), "img_chest_bg1.png");

    tap(items.at(7));
    tap(items.at(2));
    EXPECT_EQ(stackSize(), 0u) << "a dead lock and an empty slot do nothing";
    tap(items.at(5));
    auto* buy = dynamic_cast<ItemBuyOrUseLayer*>(topLayer());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getItemPrototype()->getType(), ItemPrototype::kChestSlotUnlock);

    // Buying the slot moves the locks on by one.
    player()->setDiamond(1000);
    frames(0.1f);
    tap(buy->getRootPanel()->getKelButtonByName("btn_buy"));
    // The page is not built again: the same layout has to show the purchase, with slot 5 open and
    // slot 6 now the locked one that can be touched.
    EXPECT_FALSE(items.at(5)->isLocked());
    EXPECT_TRUE(items.at(6)->isLocked());
    EXPECT_TRUE(items.at(6)->isTouchEnabled());
}

TEST_F(ChestScreensTest, KeyCounterAndItsTimerHiddenWhileKeysAreFull) {
    ChestLayout* layout = page();
    EXPECT_EQ(textAt(layout, "label_key_count"), "10/10");
    EXPECT_FALSE(shownAt(layout, "label_next_recovery_left_timer"));
    player()->changeKeysCount(-3, false);
    EXPECT_EQ(textAt(layout, "label_key_count"), "7/10");
    advance(1000);
    EXPECT_TRUE(shownAt(layout, "label_next_recovery_left_timer"));
    EXPECT_EQ(textAt(layout, "label_next_recovery_left_timer").rfind("Next key in ", 0), 0u);
    // Full keys beside a recovery clock left running (a save can hold both): no key is coming.
    player()->setKeyCount(10);
    advance(1000);
    EXPECT_EQ(textAt(layout, "label_key_count"), "10/10");
    EXPECT_FALSE(shownAt(layout, "label_next_recovery_left_timer"));
    tap(layout->getKelButtonByName("btn_add_keys"));
    EXPECT_NE(dynamic_cast<KeysShopLayer*>(topLayer()), nullptr);
}

// The detail shows the range of gold and the cards of each quality; a slot chest opens with keys.
TEST_F(ChestScreensTest, DetailOfASlotChestOpensWithKeysAndASequenceOfLinesPlusOneTouches) {
    ChestInfo* chest = chapterChest(4);
    ChestDetailLayer* detail = detailOf(chest);
    KelLayout* root = detail->getRootPanel();
    EXPECT_EQ(textAt(root, "label_chest_name"), "Chapter 4 Chest");
    EXPECT_EQ(textAt(root, "img_gold;label_gold"),
              Utils::formatString("%d - %d", chest->getGoldRewardMin(), chest->getGoldRewardMax()));
    EXPECT_EQ(textAt(root, "img_icon_white;label_card_count"), "x 12");
    EXPECT_EQ(textAt(root, "img_icon_green;label_card_count"), "x 2");
    EXPECT_EQ(textAt(root, "img_icon_blue;label_card_count"), "x 0");
    EXPECT_FALSE(shownAt(root, "btn_buy"));
    ASSERT_TRUE(shownAt(root, "btn_open"));
    KelButton* open = root->getKelButtonByName("btn_open");
    EXPECT_EQ(open->getResourceType(), KEL_RESOURCE_KEY);
    const int keysNeeded = open->getResourceCount();
    EXPECT_GT(keysNeeded, 0);
    GlobalManager::getInstance()->popAllLayer();

    ChestOpenedLayer* opened = openFromDetail(chest);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(player()->getKeyCount(), 10 - keysNeeded);
    EXPECT_EQ(player()->getChestCount(), 0);
    EXPECT_FALSE(shownAt(opened->getRootPanel(), "panel_card")) << "the chest shows first";
    EXPECT_TRUE(shownAt(opened->getRootPanel(), "label_touch_to_open"));
    // The gold is the player's, but the top bar leaves it out until its line shows.
    EXPECT_GT(ChestOpenedLayer::getGoldNotYetShown(), 0);
    // Gold, then the white and green heroes drawn.
    int touches = 0;
    while (stackSize() > 0 && touches < 20) {
        tap(centreOf(opened->getRootPanel()));
        ++touches;
        if (stackSize() == 0) break;
        const int shown = opened->getNextLineIndex();
        EXPECT_TRUE(shownAt(opened->getRootPanel(), "panel_card"));
        EXPECT_FALSE(shownAt(opened->getRootPanel(), "label_touch_to_open"));
        EXPECT_EQ(ChestOpenedLayer::getGoldNotYetShown(), 0);
        if (shown == 1) {
            EXPECT_TRUE(shownAt(opened->getRootPanel(), "panel_card;img_gold_card"));
            EXPECT_FALSE(shownAt(opened->getRootPanel(), "panel_card;img_card_bg"));
            EXPECT_EQ(textAt(opened->getRootPanel(), "panel_card;label_card_name"), "Gold");
        }
    }
    const int lines = opened->getNextLineIndex();
    EXPECT_GE(lines, 3);
    EXPECT_EQ(touches, lines + 1);
    EXPECT_EQ(stackSize(), 0u);
}

TEST_F(ChestScreensTest, ALuckyOpeningMarksEveryLineDouble) {
    ChestInfo* chest = chapterChest(2);
    makeNextOpeningLucky();
    ChestOpenedLayer* opened = openFromDetail(chest);
    ASSERT_NE(opened, nullptr);
    int shown = 0;
    while (stackSize() > 0 && shown < 20) {
        tap(centreOf(opened->getRootPanel()));
        if (stackSize() == 0) break;
        // Counted after the break, unlike in the test above, so the closing touch is left out and
        // this is the number of lines seen.
        ++shown;
        EXPECT_TRUE(shownAt(opened->getRootPanel(), "panel_card;label_double")) << shown;
        EXPECT_EQ(textAt(opened->getRootPanel(), "panel_card;label_double"), "Lucky! x2");
    }
    EXPECT_GE(shown, 2);
}

// A chest of one hero's cards fills that hero's count up to its upgrade: the count rolls to the
// cards held, the bar fills and the arrow turns green.
TEST_F(ChestScreensTest, ACardReachingItsUpgradeTurnsItsArrowGreen) {
    HeroCardInfo* footman = player()->getHeroCardInfo(103);
    ASSERT_NE(footman, nullptr);
    const int needed = footman->getHeroCardLevelConfig()->getUpgradeCardCountNeed();
    footman->setCardCount(needed - 1);
    ChestInfo* chest = chapterChest(1, 103);
    ChestOpenedLayer* opened = openFromDetail(chest);
    ASSERT_NE(opened, nullptr);
    tap(centreOf(opened->getRootPanel()));  // gold
    tap(centreOf(opened->getRootPanel()));  // the footman's white cards
    KelLayout* root = opened->getRootPanel();
    ASSERT_TRUE(shownAt(root, "panel_card;img_card_bg"));
    EXPECT_EQ(textAt(root, "panel_card;label_card_name"), "Footman");
    frames(1.0f);
    // The count reached by this line's cards (later lines of the chest may add more).
    const int won = std::atoi(textAt(root, "panel_card;img_card_bg;label_count").substr(1).c_str());
    EXPECT_EQ(textAt(root, "panel_card;img_card_count_bg;label_card_count"),
              Utils::formatString("%d/%d", needed - 1 + won, needed));
    auto* arrow = dynamic_cast<KelImageView*>(widgetAt(root, "panel_card;img_card_count_bg;img_arrow"));
    auto* bar = dynamic_cast<KelImageView*>(widgetAt(root, "panel_card;img_card_count_bg;img_card_count"));
    EXPECT_EQ(arrow->getTextureFileName(), "img_arrow_green.png");
    EXPECT_EQ(bar->getTextureFileName(), "img_progress2.png");
    EXPECT_FLOAT_EQ(bar->getSizeWidthPercent(), 1.0f);
}

}  // namespace
