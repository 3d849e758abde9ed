/*
 * Opens the dialog that sells chest slots and replay slots and taps its buy button with enough
 * diamonds and with too few. The item type set before the layer is pushed decides the title, the
 * price and what a purchase adds to the player. The tests set the diamonds first, since the dialog
 * shows whether they cover the price, then compare the player's data before and after the tap.
 */
#include <gtest/gtest.h>

#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/ItemBuyOrUseLayer.h"
#include "UI/KelButton.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "support/ScreenFixture.h"

namespace {

class ItemBuyOrUseTest : public pmtest::ScreenTest {
protected:
    ItemBuyOrUseLayer* push(int type) {
        ItemBuyOrUseLayer* layer = ItemBuyOrUseLayer::create();
        // A helper that returns a value cannot use ASSERT_NE, so a null layer is reported here but
        // does not stop the test.
        EXPECT_NE(layer, nullptr);
        layer->setItemType(type);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        frames(0.1f);
        return layer;
    }
    KelButton* buyBtn(ItemBuyOrUseLayer* layer) { return layer->getRootPanel()->getKelButtonByName("btn_buy"); }
    // The singleton is fetched anew on each call, so the helper stays valid after
    // destroyInstance().
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
};

// A chest slot costs the setting of the next slot, and buying it adds the slot and closes the dialog.
TEST_F(ItemBuyOrUseTest, BuyingAChestSlotAddsTheNextSlotForItsPrice) {
    player()->setDiamond(500);
    const int slots = player()->getChestMaxCount();
    // The price depends on the slot being bought, not on those owned: with 4 slots the setting
    // read is chest_expand_5_diamond.
    const int price = GlobalManager::getInstance()->_getIntConfig(
        Utils::formatString("chest_expand_%d_diamond", slots + 1));
    ItemBuyOrUseLayer* layer = push(ItemPrototype::kChestSlotUnlock);
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_title"), "Chest Slot");
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_desc"), "One more slot to keep chests in.");
    EXPECT_EQ(buyBtn(layer)->getResourceType(), KEL_RESOURCE_DIAMOND);
    EXPECT_EQ(buyBtn(layer)->getResourceCount(), price);
    EXPECT_TRUE(buyBtn(layer)->isResourceEnough());

    tap(buyBtn(layer));
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(player()->getChestMaxCount(), slots + 1);
    EXPECT_EQ(player()->getDiamond(), 500 - price);
    // Destroying the instance makes the next player() build a new one, so the slot count can only
    // come from saved data.
    PlayerInfo::destroyInstance();
    EXPECT_EQ(player()->getChestMaxCount(), slots + 1) << "saved";
}

TEST_F(ItemBuyOrUseTest, ReplaySlotsAreBoughtTwoAtATime) {
    player()->setDiamond(500);
    const int capacity = player()->getReplayCapacity();
    ItemBuyOrUseLayer* layer = push(ItemPrototype::kReplayCapacity);
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_title"), "Replay Slots");
    tap(buyBtn(layer));
    EXPECT_EQ(player()->getReplayCapacity(), capacity + 2);
    // The 30 diamonds pay for the pair of slots, not for one: 500 becomes 470.
    EXPECT_EQ(player()->getDiamond(), 500 - 30);
}

// Too few diamonds: the price turns red, and buying offers the diamond shop instead of spending.
TEST_F(ItemBuyOrUseTest, TooFewDiamondsOfferMoreAndSpendNothing) {
    player()->setDiamond(10);
    const int slots = player()->getChestMaxCount();
    ItemBuyOrUseLayer* layer = push(ItemPrototype::kChestSlotUnlock);
    EXPECT_FALSE(buyBtn(layer)->isResourceEnough());
    tap(buyBtn(layer));
    // Two layers mean that the dialog stays open beneath the alert, so the player can go on with
    // the purchase after getting diamonds.
    ASSERT_EQ(stackSize(), 2u);
    EXPECT_NE(dynamic_cast<AlertDialogLayer*>(topLayer()), nullptr);
    EXPECT_EQ(player()->getChestMaxCount(), slots);
    // Slots and diamonds are both compared, so neither half of a purchase may happen without the
    // other.
    EXPECT_EQ(player()->getDiamond(), 10);

    // Diamonds arriving while it shows turn the price white again.
    player()->changeDiamond(1000);
    // 10 + 1000 covers the price. The dialog is not on top at this moment, yet it must follow the
    // change.
    EXPECT_TRUE(buyBtn(layer)->isResourceEnough());
}

}  // namespace
