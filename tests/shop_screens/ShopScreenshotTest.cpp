/*
 * Puts the shop's dialogs, both tabs of the shop page and a row of reward tiles on an offscreen
 * stage and saves a picture of each. The tests compare no pixels; they fail only where a fixture
 * step fails, such as saving the file. Player state is changed ahead of the picture that should
 * show it, and screens already shot are taken down before the next one is set up.
 */
#include <gtest/gtest.h>

#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/ItemBuyOrUseLayer.h"
#include "Scenes/KeysShopLayer.h"
#include "Scenes/PayShopLayer.h"
#include "Scenes/RewardsItem.h"
#include "Scenes/ShopLayout.h"
#include "Data/ItemInfo.h"
#include "UI/KelButton.h"
#include "UI/KelLayout.h"
#include "support/ScreenFixture.h"

namespace {

// Offscreen pictures of the shop's screens, kept as bin/screenshots/*.png for looking at.
class ShopScreenshotTest : public pmtest::ScreenshotTest {
protected:
    void pushAndShoot(GameBaseLayer* layer, const std::string& name) {
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        // Six frames of 0.05 s let the pop-up motion run before the picture. Afterwards the stack
        // is emptied and one more frame runs, so the next dialog starts from an empty stage.
        frames(0.3f);
        shoot(name);
        GlobalManager::getInstance()->popAllLayer();
        frame();
    }
};

TEST_F(ShopScreenshotTest, DialogsOfTheShop) {
    PlayerInfo::getInstance()->setDiamond(120);
    PayShopLayer* gold = PayShopLayer::create(PayPackageConfig::kGold);
    GlobalManager::getInstance()->pushLayer(gold, PUSH_OR_POP_LAYER_POPUP);
    frames(0.3f);  // the store's prices arrive
    shoot("pay_shop_gold.png");
    GlobalManager::getInstance()->popAllLayer();
    PayShopLayer* diamonds = PayShopLayer::create(PayPackageConfig::kDiamond);
    pushAndShoot(diamonds, "pay_shop_diamond.png");

    PlayerInfo::getInstance()->buyKeys(3);
    pushAndShoot(KeysShopLayer::create(), "keys_shop.png");

    ItemBuyOrUseLayer* slot = ItemBuyOrUseLayer::create();
    slot->setItemType(ItemPrototype::kChestSlotUnlock);
    pushAndShoot(slot, "buy_chest_slot.png");
    // Lowered before the dialog is created, so that it is built against a balance of only 5
    // diamonds.
    PlayerInfo::getInstance()->setDiamond(5);
    ItemBuyOrUseLayer* replay = ItemBuyOrUseLayer::create();
    replay->setItemType(ItemPrototype::kReplayCapacity);
    pushAndShoot(replay, "buy_replay_slots_red_price.png");
}

TEST_F(ShopScreenshotTest, ShopPageBothTabsAndRewardTiles) {
    PlayerInfo* player = PlayerInfo::getInstance();
    for (int chapter = 1; chapter <= 5; ++chapter) player->setChapterStarRecord(chapter, 3);
    player->activeShopChest();
    ShopLayout* shop = ShopLayout::create();
    buildAndHostPage(shop);
    shop->setPositionY(80);
    frames(0.1f);
    shoot("shop_chests_free_waiting.png");
    player->claimFreeChest();
    // The claim went straight to the player and not through the page's button, and no clock is
    // advanced here, so the page is told to refresh by hand.
    shop->refresh1s();
    shoot("shop_chests_countdown.png");
    player->changeItem(203, 4, false);
    shop->onMenuBtnTouched(shop->getKelButtonByName("btn_battle_items"));
    frames(0.1f);
    shoot("shop_battle_items.png");
    // Removed so that the page does not stand behind the reward tiles.
    shop->removeFromParent();

    KelLayout* row = KelLayout::create();
    // Each pair supplies the first two arguments of ItemInfo::create(). The tiles stand 130 points
    // apart, at x 340, 470, 600, 730 and 860; the loop's limit of 5 must follow the number of
    // pairs.
    const int codes[][2] = {{1, 1500}, {2, 60}, {3, 1}, {11, 5}, {201, 2}};
    for (int i = 0; i < 5; ++i) {
        RewardsItem* tile = RewardsItem::create();
        tile->setItemsInfo(ItemInfo::create(codes[i][0], codes[i][1], 1));
        tile->setPosition(eng::Vec2(340 + i * 130, 300));
        row->addChild(tile);
    }
    onStage(row);
    frame();
    shoot("reward_tiles.png");
}

}  // namespace
