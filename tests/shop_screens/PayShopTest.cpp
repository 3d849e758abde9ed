#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Manager/AppDelegate.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/KeysShopLayer.h"
#include "Scenes/PayPackageItem.h"
#include "Scenes/PayShopLayer.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "activity/DesktopActivity.h"
#include "support/ScreenFixture.h"

namespace {

class PayShopTest : public pmtest::ScreenTest {
protected:
    PayShopLayer* push(int type) {
        PayShopLayer* layer = PayShopLayer::create(type);
        EXPECT_NE(layer, nullptr);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        return layer;
    }
    // An id that is not on the page gives null; the tests pass ids of the diamond page and use the
    // result directly.
    PayPackageItem* tile(PayShopLayer* layer, int id) {
        for (PayPackageItem* item : layer->getPayPackageItems())
            if (item->getPayPackageConfig()->getId() == id) return item;
        return nullptr;
    }
    // Counts the calls that begin with prefix. A prefix ending in "(" matches that exact function
    // name; without it, longer names that start the same way count too.
    static int count(const std::vector<std::string>& calls, const std::string& prefix) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
};

TEST_F(PayShopTest, TheDiamondPageHoldsOneTilePerPackageInPlaceOfItsPlaceholders) {
    PayShopLayer* layer = push(PayPackageConfig::kDiamond);
    // The size is asserted, not just expected, because at(0) below needs a tile to be there.
    ASSERT_EQ(layer->getPayPackageItems().size(), 6u);
    for (int i = 1; i <= 6; ++i) {
        // A placeholder still found by name would lie on the page together with its tile.
        EXPECT_EQ(layer->getRootPanel()->getChildWidgetByName("panel_package" + std::to_string(i)), nullptr);
    }
    // Tiles stand where their placeholders stood, in table order.
    EXPECT_EQ(layer->getPayPackageItems().at(0)->getPayPackageConfig()->getId(), 11);
    EXPECT_EQ(layer->getPayPackageItems().at(0)->getPosition(), eng::Vec2(35, 295));
    auto* title = dynamic_cast<KelImageView*>(widgetAt(layer->getRootPanel(), "img_top_bg;img_title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextureFileName(), "label_diamond_shop.png");
}

// Equal count and base count: no bonus, the base count alone centred (truncated, + 2).
// A bonus: both counts on one line, centred together, the bonus right after the base.
TEST_F(PayShopTest, TileLabelsShowTheBonusOnlyWhenThereIsOne) {
    PayShopLayer* layer = push(PayPackageConfig::kDiamond);
    PayPackageItem* plain = tile(layer, 11);
    KelLabelBMFont* base = plain->getKelLabelBMFontByName("label_count_base");
    EXPECT_EQ(base->getStringValue(), "60");
    EXPECT_FALSE(plain->getKelLabelBMFontByName("label_count_extra")->isVisible());
    EXPECT_FALSE(plain->getKelLabelBMFontByName("label_extra_desc")->isVisible());
    const float width = base->getContentSize().width * base->getScaleX();
    EXPECT_FLOAT_EQ(base->getPositionX(), static_cast<int>((300 - static_cast<int>(width)) * 0.5f) + 2);

    PayPackageItem* bonus = tile(layer, 12);
    KelLabelBMFont* base2 = bonus->getKelLabelBMFontByName("label_count_base");
    KelLabelBMFont* extra = bonus->getKelLabelBMFontByName("label_count_extra");
    EXPECT_EQ(base2->getStringValue(), "300");
    EXPECT_EQ(extra->getStringValue(), "+30");
    EXPECT_TRUE(extra->isVisible());
    EXPECT_EQ(textAt(bonus, "label_extra_desc"), "+10% bonus");
    const float w1 = base2->getContentSize().width * base2->getScaleX();
    const float w2 = extra->getContentSize().width * extra->getScaleX();
    // One line centred on the tile, with a space between the counts so their edged letters do not touch.
    const float gap = extra->getPositionX() - (base2->getPositionX() + w1);
    EXPECT_GE(gap, 4.0f);
    EXPECT_NEAR(base2->getPositionX() + (w1 + gap + w2) / 2, 150.0f, 3.0f);
}

// Before the store has answered a tile shows "Loading..." and a touch buys nothing; the answer
// fills in the prices, and then a touch buys through the store, credited once.
TEST_F(PayShopTest, ADiamondPackageIsBoughtThroughTheStoreAndCreditedOnce) {
    // Later checks are relative to this amount, so they do not depend on what a new player starts
    // with.
    const long long diamonds = player()->getDiamond();
    PayShopLayer* layer = push(PayPackageConfig::kDiamond);
    std::vector<std::string> calls = DesktopActivity::takeCalls();
    // Opening the page asks the store for its prices once, for the whole list and not tile by
    // tile.
    ASSERT_EQ(count(calls, "requestPayDetailList("), 1);
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("pebblemarch.diamond_6") != std::string::npos; }),
              calls.end());
    PayPackageItem* item = tile(layer, 11);
    EXPECT_EQ(textAt(item, "label_price"), "Loading...");
    tap(centreOf(item));  // the frame of the tap delivers the store's answer afterwards
    // The tap came while the tile still said Loading, so no purchase may start, even though the
    // price is there by now.
    EXPECT_EQ(count(DesktopActivity::takeCalls(), "launchPurchaseFlow"), 0);
    EXPECT_EQ(textAt(item, "label_price"), "$0.99");

    // Pressing and releasing without a frame in between leaves the store's answer in the queue,
    // where it can be looked at before it is delivered.
    touchDown(centreOf(item));
    touchUp(centreOf(item));
    EXPECT_EQ(count(DesktopActivity::takeCalls(), "launchPurchaseFlow("), 1);
    ASSERT_EQ(DesktopActivity::getQueuedCommands().size(), 1u);
    // This is a copy, not a reference: the frame below delivers the queued command, and its text
    // is needed again for the repeated report.
    const DesktopActivity::Command result = DesktopActivity::getQueuedCommands().front();
    EXPECT_EQ(result.command, 4);
    frame();
    // The 60 diamonds arrive with the delivered result, not with the touch.
    EXPECT_EQ(player()->getDiamond(), diamonds + 60);
    // A credited purchase is also consumed at the store, once.
    EXPECT_EQ(count(DesktopActivity::takeCalls(), "consumeWithPurchaseList("), 1);

    // The same purchase reported again (as at the next start) is consumed again but not credited.
    AppDelegate::sendCommand(4, result.text.c_str());
    EXPECT_EQ(player()->getDiamond(), diamonds + 60);
    // The repeated report must still be consumed, or the store would go on holding the purchase as
    // open.
    EXPECT_EQ(count(DesktopActivity::takeCalls(), "consumeWithPurchaseList("), 1);
    PlayerInfo::destroyInstance();
    EXPECT_EQ(player()->getDiamond(), diamonds + 60) << "saved";
}

TEST_F(PayShopTest, TheLackDialogsBuyButtonOpensTheMatchingShop) {
    struct Case {
        int lack;  // 0 gold, 1 diamonds, 2 keys
        // -1 marks the keys case, which leads to the keys shop and so has no package type.
        int shopType;
    };
    for (const Case& c : {Case{0, PayPackageConfig::kGold}, Case{1, PayPackageConfig::kDiamond}, Case{2, -1}}) {
        if (c.lack == 0) {
            // Asking for one more than the player owns is sure to fail, whatever the balance, and
            // the failed check itself brings up the alert.
            EXPECT_FALSE(player()->checkGoldEnough(player()->getGold() + 1));
        }
        if (c.lack == 1) {
            EXPECT_FALSE(player()->checkDiamondEnough(player()->getDiamond() + 1));
        }
        // Keys have no amount to check here; their alert is called up directly.
        if (c.lack == 2) player()->showAlertBuyKeysDialog();
        frames(0.1f);
        auto* dialog = dynamic_cast<AlertDialogLayer*>(topLayer());
        ASSERT_NE(dialog, nullptr);
        tap(dialog->getRootPanel()->getKelButtonByName("btn_right"));
        // One layer means that the alert closed and the shop took its place.
        ASSERT_EQ(stackSize(), 1u) << c.lack;
        if (c.shopType < 0) {
            EXPECT_NE(dynamic_cast<KeysShopLayer*>(topLayer()), nullptr);
        } else {
            auto* shop = dynamic_cast<PayShopLayer*>(topLayer());
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->getPackageType(), c.shopType);
        }
        // The stack is emptied between cases, or the next one would find this shop beneath its
        // alert and count 2 layers instead of 1.
        GlobalManager::getInstance()->popAllLayer();
        frame();
    }
}

}  // namespace
