/*
 * Drives the shop page through real taps and compares what its widgets show with the gold,
 * diamonds and items of the PlayerInfo singleton. page() builds a ShopLayout to its last step and
 * puts it on stage, so player state that the first display must show is set before that call.
 * Widgets are then looked up by path below the page, and dialogs that a tap opens are taken from
 * the top of the layer stack.
 */
#include <gtest/gtest.h>

#include "Data/ChestInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ChestDetailLayer.h"
#include "Scenes/ChestOpenedLayer.h"
#include "Scenes/ShopItem.h"
#include "Scenes/ShopLayout.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "support/ScreenFixture.h"

namespace {

class ShopPageTest : public pmtest::ScreenTest {
protected:
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
    ShopLayout* page() {
        ShopLayout* layout = ShopLayout::create();
        // An ASSERT_ macro returns without a value, so it cannot be used in a function that
        // returns a pointer; EXPECT_NE records the failure instead.
        EXPECT_NE(layout, nullptr);
        buildAndHostPage(layout);
        return layout;
    }
    // Panels are numbered from 1, and name may hold further levels: chestPath(1,
    // "btn_claim;img_red_dot") gives "panel_treasure_chests;panel_chest1;btn_claim;img_red_dot".
    static std::string chestPath(int i, const std::string& name) {
        return "panel_treasure_chests;panel_chest" + std::to_string(i) + ";" + name;
    }
};

// The first panel offers the claim exactly while a free chest waits, else the buy button and
// the countdown to the next free chest.
TEST_F(ShopPageTest, TheFreeChestPanelClaimsWhileAChestWaitsAndCountsDownOtherwise) {
    for (int chapter = 1; chapter <= 5; ++chapter) player()->setChapterStarRecord(chapter, 3);
    player()->activeShopChest();
    ShopLayout* layout = page();
    ASSERT_TRUE(layout->isShowingTreasureChests());
    EXPECT_TRUE(shownAt(layout, chestPath(1, "btn_claim")));
    EXPECT_FALSE(shownAt(layout, chestPath(1, "btn_detail")));
    EXPECT_TRUE(shownAt(layout, chestPath(1, "label_chest_name")));
    EXPECT_FALSE(shownAt(layout, chestPath(1, "label_free_chest_next_in")));
    EXPECT_TRUE(shownAt(layout, chestPath(1, "btn_claim;img_red_dot")));

    // Read before the tap, since the claim itself pays out. The amount is not fixed here, so only
    // an increase is checked.
    const long long gold = player()->getGold();
    tap(dynamic_cast<KelButton*>(widgetAt(layout, chestPath(1, "btn_claim"))));
    ASSERT_NE(dynamic_cast<ChestOpenedLayer*>(topLayer()), nullptr);
    EXPECT_GT(player()->getGold(), gold) << "the free chest's gold";
    EXPECT_FALSE(shownAt(layout, chestPath(1, "btn_claim")));
    EXPECT_TRUE(shownAt(layout, chestPath(1, "btn_detail")));
    EXPECT_TRUE(shownAt(layout, chestPath(1, "label_chest_name2")));
    ASSERT_TRUE(shownAt(layout, chestPath(1, "label_free_chest_next_in")));
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // text starts with this prefix. The time behind it is left unchecked.
    EXPECT_EQ(textAt(layout, chestPath(1, "label_free_chest_next_in")).rfind("Free chest in ", 0), 0u);
    // shownAt() reads only the widget's own flag, and the dot may keep its flag set inside the
    // hidden claim button. reallyVisible() also asks the parents, so a hidden button is enough.
    EXPECT_FALSE(reallyVisible(widgetAt(layout, chestPath(1, "btn_claim;img_red_dot"))));
}

// The countdown is kept only while the chest page shows; back on it, the panel is current again.
TEST_F(ShopPageTest, TheChestPanelIsRefreshedOnlyWhileItShows) {
    for (int chapter = 1; chapter <= 5; ++chapter) player()->setChapterStarRecord(chapter, 3);
    player()->activeShopChest();
    // Claimed before the page is built, so the countdown is already there on the first display.
    player()->claimFreeChest();
    ShopLayout* layout = page();
    // The pointer is fetched while the chest page is attached. After the switch to battle items
    // the same path leads nowhere from the layout, yet the label's text still has to be read.
    auto* countdown = dynamic_cast<KelLabelBMFont*>(widgetAt(layout, chestPath(1, "label_free_chest_next_in")));
    ASSERT_NE(countdown, nullptr);
    const std::string before = countdown->getStringValue();
    tap(layout->getKelButtonByName("btn_battle_items"));
    // One minute passes, and advance() ends with a refresh1s() on the hosted page, so the label
    // would have had its chance to change.
    advance(60000);
    EXPECT_EQ(countdown->getStringValue(), before) << "the detached page is left alone";
    tap(layout->getKelButtonByName("btn_treasue_chests"));
    // The clock has not been advanced since the previous check, so the new text must come from
    // switching back to the tab.
    EXPECT_NE(countdown->getStringValue(), before);
}

// Four shop chests of qualities 101 to 104 at the player's tier, each priced in diamonds; a detail
// shows the buy button.
TEST_F(ShopPageTest, ShopChestsAreOfQualities101To104AndSoldFromTheirDetail) {
    ShopLayout* layout = page();
    for (int i = 1; i <= 4; ++i) {
        // Chests are counted from 1 like their panels, so chest 3 has quality 103 and sits in
        // panel_chest3.
        ChestInfo* chest = layout->getShopChest(i);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->getQuality(), 100 + i);
        EXPECT_EQ(chest->getChestType(), ChestInfo::kShopChest);
        EXPECT_EQ(chest->getTier(), player()->getLastChapterTier());
        auto* detail = dynamic_cast<KelButton*>(widgetAt(layout, chestPath(i, "btn_detail")));
        EXPECT_EQ(detail->getResourceType(), KEL_RESOURCE_DIAMOND);
        EXPECT_EQ(detail->getResourceCount(), chest->getPrice());
        EXPECT_EQ(textAt(layout, chestPath(i, "label_tier")), "Tier 1");
        EXPECT_EQ(textAt(layout, chestPath(i, "label_chest_name")), chest->getChestName());
    }
    EXPECT_EQ(textAt(layout, chestPath(4, "label_chest_name")), "Legendary Chest");
    tap(dynamic_cast<KelButton*>(widgetAt(layout, chestPath(2, "btn_detail"))));
    auto* detail = dynamic_cast<ChestDetailLayer*>(topLayer());
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(shownAt(detail->getRootPanel(), "btn_buy"));
    EXPECT_FALSE(shownAt(detail->getRootPanel(), "btn_open"));

    // Buying it opens the chest at once for its price.
    player()->setDiamond(5000);
    // Runs two frames of 0.05 s between the new balance and the tap on the buy button.
    frames(0.1f);
    // Taken before the purchase, so the expected balance does not depend on what buying does to
    // the shop's chest.
    const int price = layout->getShopChest(2)->getPrice();
    tap(detail->getRootPanel()->getKelButtonByName("btn_buy"));
    EXPECT_NE(dynamic_cast<ChestOpenedLayer*>(topLayer()), nullptr);
    EXPECT_EQ(player()->getDiamond(), 5000 - price);
}

// Battle items: gold price when there is one, else diamonds; buying adds one to the count shown.
TEST_F(ShopPageTest, BattleItemsAreBoughtIntoTheInventory) {
    ShopLayout* layout = page();
    ASSERT_EQ(layout->getShopItems().size(),
              GlobalManager::getInstance()->getItemPrototypeArrayWithType(ItemPrototype::kBattle).size());
    tap(layout->getKelButtonByName("btn_battle_items"));
    EXPECT_FALSE(layout->isShowingTreasureChests());
    EXPECT_EQ(layout->getChildWidgetByName("panel_treasure_chests"), nullptr) << "the other page is detached";
    // The two items are picked by prototype id, so the test does not depend on the order in which
    // the page lists them.
    ShopItem* goldItem = nullptr;
    ShopItem* diamondItem = nullptr;
    for (ShopItem* item : layout->getShopItems()) {
        if (item->getItemPrototype()->getPrototypeId() == 201) goldItem = item;
        if (item->getItemPrototype()->getPrototypeId() == 202) diamondItem = item;
    }
    ASSERT_NE(goldItem, nullptr);
    ASSERT_NE(diamondItem, nullptr);
    KelButton* buyDiamond = diamondItem->getKelLayoutByName("panel_bg")->getKelButtonByName("btn_buy");
    EXPECT_EQ(buyDiamond->getResourceType(), KEL_RESOURCE_DIAMOND);
    EXPECT_EQ(buyDiamond->getResourceCount(), 15);
    KelLayout* bg = goldItem->getKelLayoutByName("panel_bg");
    KelButton* buy = bg->getKelButtonByName("btn_buy");
    EXPECT_EQ(buy->getResourceType(), KEL_RESOURCE_GOLD);
    EXPECT_EQ(buy->getResourceCount(), 300);
    EXPECT_EQ(textAt(bg, "img_cd;label_cd"), "40sec");
    EXPECT_EQ(textAt(bg, "img_energy_cost;label_energy_cost"), "30");
    EXPECT_EQ(textAt(bg, "img_icon_bg;label_count"), "0");
    const long long gold = player()->getGold();
    tap(buy);
    EXPECT_EQ(player()->getGold(), gold - 300);
    EXPECT_EQ(textAt(bg, "img_icon_bg;label_count"), "1");
    // Dropping the singleton forces the next player() call to make a new one, which can know the
    // count only from the data directory. This works because player() asks for the instance each
    // time and keeps no pointer.
    PlayerInfo::destroyInstance();
    ASSERT_NE(player()->getItemInfo(201), nullptr);
    EXPECT_EQ(player()->getItemInfo(201)->getCount(), 1) << "saved";
}

}  // namespace
