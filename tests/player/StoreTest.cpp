#include <gtest/gtest.h>

#include <algorithm>

#include "Data/ChestInfo.h"
#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/PlayerProabilityInfo.h"
#include "Data/ResultObj.h"
#include "Data/ValueObj.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Platform/AdManager.h"
#include "Platform/PlatformCall.h"
#include "Platform/PushNotificationManager.h"
#include "PlayerFixture.h"
#include "Utils/Utils.h"

namespace {

// In milliseconds, the unit of now() and advance().
const long long kHour = 3600000LL;

class StoreTest : public pmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        _observer = NotificationManager::addObserver([this](int code, eng::Ref* object) {
            codes.push_back(code);
            if (code == 22) adPayload = static_cast<ValueObj*>(object)->getValue();
        });
    }
    void TearDown() override {
        NotificationManager::removeObserver(_observer);
        PlayerTest::TearDown();
    }
    PayPackageConfig* package(int id) { return GlobalManager::getInstance()->getPayPackageConfig(id); }
    ItemPrototype* item(int id) { return GlobalManager::getInstance()->getItemPrototype(id); }
    std::vector<int> codes;
    Json::Value adPayload;

private:
    int _observer = 0;
};

TEST_F(StoreTest, GoldPackagesGrowWithTheGoldMine) {
    player()->setExp(100);  // level 2 mines 300 gold an hour, more than a diamond buys in the shop chest
    PayPackageConfig* gold = package(1);
    EXPECT_FLOAT_EQ(gold->getRewardAndCountRatio(), 300.0f);
    // 30000 is 100 times the ratio of 300. It splits into 24000 and 6000, and the percentage is
    // taken of the base: 6000 / 24000 = 0.25. The diamond package below is not scaled by the mine.
    EXPECT_EQ(gold->getRewardCount(), 30000);
    EXPECT_EQ(gold->getRewardBaseCount(), 24000);
    EXPECT_EQ(gold->getRewardExtraCount(), 6000);
    EXPECT_FLOAT_EQ(gold->getRewardExtraPercent(), 0.25f);
    EXPECT_EQ(package(2)->getRewardCount(), 50);
    // No store details have arrived in this test, so the price is still the loading label.
    EXPECT_EQ(gold->getPriceStr(), "${label_loading}");
    const Json::Value order = [&] {
        Json::Value root;
        Json::Reader().parse(gold->generateOrderJsonStr(), root);
        return root;
    }();
    EXPECT_EQ(order["package_id"].asInt(), 1);
    EXPECT_EQ(order["sku"].asString(), "gold_1");
    // The order id begins with the client time and an underscore; a find result of 0 means right
    // at the start.
    EXPECT_EQ(order["order_id"].asString().find(Utils::formatString("%lld_", PlatformCall::getClientTime())), 0u);
}

// The first report raises 50 diamonds to 100. After a restart the same order comes back in the
// inventory list: its id is remembered, so nothing is added, yet it is consumed again so that the
// store can let go of it.
TEST_F(StoreTest, APurchaseReportedTwiceIsCreditedOnceAndConsumedTwice) {
    player();
    const std::string purchase = purchaseOf(package(2)->generateOrderJsonStr());
    PlatformCall::dealWithCommand(4, purchase.c_str());
    EXPECT_EQ(player()->getDiamond(), 100);
    restart();
    Json::Value inventory(Json::objectValue);
    inventory["sku_detail_array"] = Json::Value(Json::arrayValue);
    Json::Value parsed;
    Json::Reader().parse(purchase, parsed);
    inventory["purchase_array"].append(parsed);
    PlatformCall::dealWithCommand(3, inventory.toStyledString().c_str());
    EXPECT_EQ(player()->getDiamond(), 100);
    EXPECT_EQ(java.consumed.size(), 2u);
}

TEST_F(StoreTest, UnreadableOrUnknownPurchasesCreditNothing) {
    PlayerInfo* p = player();
    p->dealWithPurchaseResult("failed");
    p->dealWithPurchaseResult("{not json");
    // Nesting deeper than the JSON reader allows is refused rather than thrown.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    p->dealWithPurchaseResult(deep);
    p->paySucceed(deep);
    EXPECT_TRUE(java.failed.empty());
    // Payloads no package can ever be credited for: kept by the store, reported as failed.
    const char* const never[] = {
        "garbage",
        "{\"order_id\": \"9_1\", \"package_id\": 77}",
        "{\"order_id\": \"9_2\", \"package_id\": \"2\"}",
        "{\"order_id\": \"9_3\", \"package_id\": 2.5}",
        "{\"order_id\": \"\", \"package_id\": 2}",
        "{\"order_id\": null, \"package_id\": 2}",
    };
    for (const char* payload : never) p->dealWithPurchaseResult(purchaseOf(payload));
    EXPECT_EQ(p->getGold(), 500);
    EXPECT_EQ(p->getDiamond(), 50);
    EXPECT_EQ(p->getPayPackageBought("9_1"), 0);
    EXPECT_TRUE(java.consumed.empty());
    EXPECT_EQ(java.failed.size(), std::size(never));
}

TEST_F(StoreTest, OrderIdsAreComparedAfterNormalising) {
    // Each pair is one order: credited once over two starts, consumed both times.
    const char* const pairs[][2] = {
        {"{\"order_id\": 5, \"package_id\": 2}", "{\"order_id\": 5.0, \"package_id\": 2}"},
        {"{\"order_id\": \"7\", \"package_id\": 2}", "{\"order_id\": 7, \"package_id\": 2}"},
        {"{\"order_id\": \"a\\u00e9\xff\xfe\", \"package_id\": 2}", "{\"order_id\": \"a\\u00e9\xff\xfe\", \"package_id\": 2}"},
    };
    long long diamonds = 50;
    for (const auto& pair : pairs) {
        player()->dealWithPurchaseResult(purchaseOf(pair[0]));
        diamonds += 50;
        EXPECT_EQ(player()->getDiamond(), diamonds) << pair[0];
        for (int run = 0; run < 2; ++run) {
            restart();
            player()->dealWithPurchaseResult(purchaseOf(pair[1]));
            EXPECT_EQ(player()->getDiamond(), diamonds) << pair[1] << ", run " << run;
        }
    }
    EXPECT_EQ(java.consumed.size(), 9u);
    EXPECT_EQ(PlayerInfo::normalOrderId(Json::Value("a\xff")), "a\\xFF");
}

TEST_F(StoreTest, AdRewardIsAGoldChestWhileASlotIsFree) {
    PlayerInfo* p = player();
    // 120 gold an hour beats the shop chest's 24 per diamond; 100 % of it, give or take a tenth.
    p->generateRewardWithAd();
    ASSERT_EQ(p->getChestCount(), 1);
    ChestInfo* chest = p->getChestInfoArray().at(0);
    EXPECT_EQ(chest->getChestType(), ChestInfo::kGoldChest);
    // 120 give or take a tenth is 108 to 132, and quality 1 doubles it to 216 to 264. The gold
    // stays in the chest, so the player still has 500 afterwards.
    const int gold = chest->getExtraInt();
    const bool lucky = chest->getQuality() == 1;
    EXPECT_GE(gold, lucky ? 216 : 108);
    EXPECT_LT(gold, lucky ? 264 : 132);
    EXPECT_EQ(adPayload[0].asInt(), 1);
    EXPECT_EQ(adPayload[1].asString(), "chest_icon_gold.png");
    EXPECT_EQ(p->getGold(), 500);

    // With one chest held and room for one, the next reward is paid out as gold at once, and the
    // payload carries the amount instead of 1.
    p->setChestMaxCount(1);
    p->generateRewardWithAd();
    EXPECT_EQ(p->getChestCount(), 1);
    EXPECT_EQ(p->getGold(), 500 + adPayload[0].asInt());
    EXPECT_EQ(adPayload[1].asString(), "img_gold_small.png");
    // Both rewards, chest and gold, moved this index on by one.
    EXPECT_EQ(p->getProabilityInfo("video_reward5")->getIndex(), 2);
}

TEST_F(StoreTest, AdOffersFollowTheRhythmAndTheDailyGrid) {
    player();
    AdManager* ads = AdManager::getInstance();
    const long long roundStart = ads->getCurRoundStartTime();
    EXPECT_EQ(roundStart, now());
    std::vector<bool> offers;
    for (int screen = 0; screen < 10; ++screen) {
        const bool offered = ads->enableShowRewardAd(true);
        offers.push_back(offered);
        if (offered) ads->playRewardAd(), ads->onRewardAdPlayFinished();
    }
    // Five of the ten screens bring an offer, and each offer is played, which gives the play count
    // of 5 below.
    EXPECT_EQ(offers, (std::vector<bool>{false, true, true, false, true, true, false, true, false, false}));
    EXPECT_EQ(ads->getCurRoundAdPlayTimes(), 5);
    EXPECT_EQ(player()->getChestCount(), 4);  // four gold chests fill the slots, the fifth reward is gold

    java.videoAvailable = false;
    // 71 hours hold two full days, so the round start moves by 48 hours and stays on the daily
    // grid instead of jumping to now().
    advance(3 * 24 * kHour - kHour);
    EXPECT_FALSE(ads->enableShowRewardAd(false));
    EXPECT_EQ(ads->getCurRoundStartTime(), roundStart);  // nothing moves while no video can be shown
    java.videoAvailable = true;
    // Called for its effect on the round; the answer does not matter here.
    ads->enableShowRewardAd(false);
    EXPECT_EQ(ads->getCurRoundStartTime(), roundStart + 2 * 24 * kHour);
    EXPECT_EQ(ads->getCurRoundAdPlayTimes(), 0);
    PlatformCall::dealWithCommand(1, nullptr);  // the video was watched to the end

    restart();
    ads = AdManager::getInstance();
    EXPECT_EQ(ads->getCurRoundAdPlayTimes(), 1);
    EXPECT_EQ(ads->getCurRoundStartTime(), roundStart + 2 * 24 * kHour);
    // The rhythm begins anew after a restart, with the first screen refused and the second
    // offered, as in the list above. The play count and round start come from the file.
    EXPECT_FALSE(ads->enableShowRewardAd(true));
    EXPECT_TRUE(ads->enableShowRewardAd(true));
    Json::Value file;
    ASSERT_TRUE(Utils::initJsonRootWithFile(file, "data/ad_manager.db", true, true));
    EXPECT_EQ(file["cur_round_play_times"].asInt(), Utils::encryptIntValue(1));
}

TEST_F(StoreTest, PushNoticesAreSentOnceWithdrawnAtZeroAndCarryGameTime) {
    PlayerInfo* p = player();
    // Drops what was sent while the player was set up, so the counts below begin with the upgrade.
    java.notices.clear();
    p->addHeroCard(103, 2);
    p->startHeroCardUpgrading(p->getHeroCardInfo(103));
    ASSERT_EQ(java.notices.size(), 1u);
    // The finishing time has not changed, so no second notice goes out.
    PushNotificationManager::update(PushNotificationManager::kHeroUpgrade, p->getHeroCardInfo(103));
    EXPECT_EQ(java.notices.size(), 1u);
    Json::Value message;
    Json::Reader().parse(java.notices[0], message);
    EXPECT_EQ(message["key"].asString(), "hero_upgrade103");
    EXPECT_EQ(static_cast<long long>(message["next_action_time"].asDouble()), now() + 60000);
    EXPECT_EQ(message["title"].asString(), "${push_notification_hero_upgrade_complete_title}");

    // A wall clock moved on by a day leaves game time, and the notices, where they were.
    PlatformCall::setClientTimeForTest(PlatformCall::getClientTime() + 24 * kHour);
    const long long gameNow = now();
    PushNotificationManager::updateWithTime(PushNotificationManager::kKeysFull, gameNow + 1000);
    Json::Reader().parse(java.notices.back(), message);
    EXPECT_EQ(static_cast<long long>(message["game_time"].asDouble()), gameNow);
    // Time 0 withdraws the notice and clears its sent time.
    PushNotificationManager::updateWithTime(PushNotificationManager::kKeysFull, 0);
    EXPECT_EQ(java.withdrawn.back(), "keys_full");
    EXPECT_EQ(PushNotificationManager::getSentTime("keys_full"), 0);

    const size_t sent = java.notices.size();
    // This kind is different: time 0 sends another notice rather than withdrawing the first, hence
    // two more sent and none withdrawn.
    PushNotificationManager::updateWithTime(PushNotificationManager::kCrusadeEvent, 5000);
    PushNotificationManager::updateWithTime(PushNotificationManager::kCrusadeEvent, 0);
    EXPECT_EQ(java.notices.size(), sent + 2);
    EXPECT_TRUE(std::find(java.withdrawn.begin(), java.withdrawn.end(), "crusade_event") == java.withdrawn.end());
}

TEST_F(StoreTest, GoldMineProducesUpToItsStorageAndKeepsGoldAcrossLevels) {
    PlayerInfo* p = player();
    EXPECT_TRUE(p->isGoldmineUnlocked());
    EXPECT_EQ(p->getCurGoldmineGoldReward(), 500);  // never collected: full at once
    p->collectGoldReward();
    EXPECT_EQ(p->getGold(), 1000);
    EXPECT_EQ(p->getCurGoldmineGoldReward(), 0);
    // Filling 500 at 120 an hour takes 500 * 3600000 / 120 = 15000000 ms, a little over four
    // hours. Multiplying first keeps the integer division exact.
    EXPECT_EQ(PushNotificationManager::getSentTime("goldmine_full"), now() + 500 * kHour / 120);
    advance(kHour);
    EXPECT_EQ(p->getCurGoldmineGoldReward(), 120);
    // Experience for 500 gold raises the level (300 an hour from now on); the 120 mined stay.
    p->addExpWithGold(500);
    EXPECT_EQ(p->getLevel(), 2);
    // What was mined at the old rate is put by when the level changes, so the next hour gives 120
    // + 300 = 420.
    EXPECT_EQ(p->getGoldCache(), 120);
    advance(kHour);
    EXPECT_EQ(p->getCurGoldmineGoldReward(), 420);
    advance(100 * kHour);
    // A hundred hours at 300 would be 30000; the storage of level 2 stops it at 1000.
    EXPECT_EQ(p->getCurGoldmineGoldReward(), 1000);
    EXPECT_TRUE(p->isGoldStorageFull());
    EXPECT_TRUE(std::find(codes.begin(), codes.end(), 23) != codes.end());
}

TEST_F(StoreTest, ItemsAreBoughtUsedAndGranted) {
    PlayerInfo* p = player();
    // Taking away an item that is not owned leaves no entry behind.
    p->changeItem(301, -1, true);
    EXPECT_EQ(p->getItemInfo(301), nullptr);
    p->buyItem(item(301));  // 100 gold
    p->buyItem(item(302));  // no gold price: 15 diamonds
    EXPECT_EQ(p->getGold(), 400);
    EXPECT_EQ(p->getDiamond(), 35);
    EXPECT_EQ(item(301)->getOwnCount(), 1);
    // One is owned and five are taken: the entry disappears instead of going below zero.
    p->changeItem(302, -5, false);
    EXPECT_EQ(p->getItemInfo(302), nullptr);
    // Less than the price of 100, so the purchase is refused and the count stays at 1.
    p->setGold(50);
    p->buyItem(item(301));
    EXPECT_EQ(item(301)->getOwnCount(), 1);

    EXPECT_EQ(item(203)->getDiamondPrice(), 200);  // the fifth slot
    p->setDiamond(500);
    p->buyAndUseItem(item(203));
    EXPECT_EQ(p->getChestMaxCount(), 5);
    EXPECT_EQ(p->getDiamond(), 300);
    p->buyAndUseItem(item(201));
    EXPECT_EQ(p->getKeyCount(), 30);
    p->buyAndUseItem(item(202));
    EXPECT_EQ(p->getReplayCapacity(), 7);
    for (int code : {5, 14, 2}) EXPECT_TRUE(std::find(codes.begin(), codes.end(), code) != codes.end());

    eng::RefVector<ItemInfo> lines;
    // The lines give 10 gold, a chest whose third number is its tier, and two of item 303.
    lines.pushBack(ItemInfo::create(1, 10, 0));
    lines.pushBack(ItemInfo::create(3, 1, 2));
    lines.pushBack(ItemInfo::create(303, 2, 0));
    ResultObj* result = p->addRewardsItemInfoArray(lines);
    EXPECT_EQ(result->getResultType(), ResultObj::kChestOpened);
    EXPECT_EQ(static_cast<ChestInfo*>(result->getObjParam1())->getTier(), 2);
    EXPECT_FALSE(static_cast<RefArray<ChestOpenedInfo>*>(result->getObjParam2())->items().empty());
    // 50 gold were left and the first line adds 10; the opened chest may add more, so this is a
    // lower bound.
    EXPECT_GE(p->getGold(), 60);
    EXPECT_EQ(item(303)->getOwnCount(), 2);
}

}  // namespace
