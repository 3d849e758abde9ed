#include <gtest/gtest.h>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/KeysShopLayer.h"
#include "Scenes/PayShopLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "support/ScreenFixture.h"

namespace {

class KeysShopTest : public pmtest::ScreenTest {
protected:
    KeysShopLayer* push() {
        KeysShopLayer* layer = KeysShopLayer::create();
        EXPECT_NE(layer, nullptr);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        frames(0.1f);
        return layer;
    }
    // The band number is part of the panel's name: band 10 reads
    // panel_key_price_10;label_price_value.
    std::string priceOfBand(KeysShopLayer* layer, int band) {
        return textAt(layer->getRootPanel(), "panel_key_price_" + std::to_string(band) + ";label_price_value");
    }
    KelButton* button(KeysShopLayer* layer, const char* name) { return layer->getRootPanel()->getKelButtonByName(name); }
    // Fetched on each call, because the first test destroys the instance and then reads the player
    // again.
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
};

// The table prices one key at the top of each tax band and stays put; the buy buttons follow the
// tax points, and the keys may go above the maximum.
TEST_F(KeysShopTest, BuyingFiveKeysMovesTheButtonsButNotThePriceTable) {
    player()->setDiamond(5000);
    KeysShopLayer* layer = push();
    const int tier = player()->getLastChapterTier();
    std::string table[4];
    const int bands[] = {5, 10, 15, 20};
    for (int i = 0; i < 4; ++i) {
        table[i] = priceOfBand(layer, bands[i]);
        EXPECT_EQ(table[i], std::to_string(GameHelper::getKeysDiamondCost(1, bands[i] - 1, tier))) << bands[i];
    }
    EXPECT_EQ(textAt(layer->getRootPanel(), "panel_key_price_10;label_tax_band"), "Tax 5-9");
    // Tax points stop at 20, which the last band's price covers too.
    EXPECT_EQ(textAt(layer->getRootPanel(), "panel_key_price_20;label_tax_band"), "Tax 15-20");
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_your_keys_value"), "10/10");
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_current_tax_points_value"), "0");
    EXPECT_EQ(button(layer, "btn_buy5")->getResourceCount(), GameHelper::getKeysDiamondCost(5, 0, tier));
    EXPECT_FALSE(shownAt(layer->getRootPanel(), "label_tax_points_reduce_in_value")) << "no tax points, no countdown";
    const int cost5 = button(layer, "btn_buy5")->getResourceCount();

    tap(button(layer, "btn_buy5"));
    EXPECT_EQ(player()->getKeyCount(), 15);
    EXPECT_EQ(player()->getDiamond(), 5000 - cost5);
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_your_keys_value"), "15/10");
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_current_tax_points_value"), "5");
    EXPECT_EQ(button(layer, "btn_buy1")->getResourceCount(), GameHelper::getKeysDiamondCost(1, 5, tier));
    EXPECT_EQ(button(layer, "btn_buy5")->getResourceCount(), GameHelper::getKeysDiamondCost(5, 5, tier));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(priceOfBand(layer, bands[i]), table[i]);
    auto* bar = dynamic_cast<KelImageView*>(widgetAt(layer->getRootPanel(), "panel_progress;img_progress_bg;img_progress"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getSizeWidthPercent(), 5.0f / 20.0f);
    EXPECT_TRUE(shownAt(layer->getRootPanel(), "label_tax_points_reduce_in_value"));
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_tax_points_reduce_in_value"), "01:00:00");
    advance(60000);
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_tax_points_reduce_in_value"),
              Utils::formatLeftTimeStr(static_cast<double>(player()->getTaxPointsReduceLeftTime())));
    EXPECT_EQ(textAt(layer->getRootPanel(), "label_tax_points_reduce_in_value").substr(0, 3), "58:");

    PlayerInfo::destroyInstance();
    EXPECT_EQ(player()->getKeyCount(), 15) << "saved";
}

// Without the diamonds the lack dialog comes up over the shop, and its buy button leads on to
// the diamond page of the pay shop.
TEST_F(KeysShopTest, TooFewDiamondsLeadToTheDiamondShop) {
    player()->setDiamond(0);
    KeysShopLayer* layer = push();
    EXPECT_FALSE(button(layer, "btn_buy1")->isResourceEnough());
    tap(button(layer, "btn_buy1"));
    // The failed purchase leaves the 10 starting keys as they were.
    EXPECT_EQ(player()->getKeyCount(), 10);
    auto* dialog = dynamic_cast<AlertDialogLayer*>(topLayer());
    ASSERT_NE(dialog, nullptr);
    // The alert gets some frames of its own before its button is tapped.
    frames(0.1f);
    tap(dialog->getRootPanel()->getKelButtonByName("btn_right"));
    // The pay shop takes the alert's place over the keys shop; a count of 3 would mean that the
    // alert stayed open.
    ASSERT_EQ(stackSize(), 2u);
    auto* shop = dynamic_cast<PayShopLayer*>(topLayer());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getPackageType(), 1);
}

}  // namespace
