#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"
#include "activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "support/TempDataDir.h"

namespace {

using Strings = std::vector<std::string>;

// The desktop activity answering the game's outward calls, its later answers delivered through
// the game's own command table.
class DesktopActivityTest : public pmtest::DataDirTest {
protected:
    void SetUp() override {
        pmtest::DataDirTest::SetUp();
        DesktopActivity::setQuiet(true);
        DesktopActivity::setCommandSink(PlatformCall::dealWithCommand);
        PlatformCall::setRewardVideoFinishedHandler([this] { seen.push_back("reward"); });
        PlatformCall::setSkuDetailsHandler([this](const Json::Value& details) {
            for (const Json::Value& detail : details) {
                seen.push_back(detail["productId"].asString() + " " + detail["price"].asString());
            }
        });
        PlatformCall::setPurchaseResultHandler([this](const std::string& text) {
            Json::Value purchase;
            Json::Reader().parse(text, purchase);
            // Kept whole, so that a test can look at fields which the short line in the list
            // leaves out.
            lastPurchase = purchase;
            seen.push_back(purchase.isObject() ? "purchase " + purchase["orderId"].asString() : "purchase " + text);
        });
    }
    void TearDown() override {
        // The way into the game is cut first, so nothing can be sent on while the handlers are
        // being removed.
        DesktopActivity::setCommandSink(nullptr);
        PlatformCall::setRewardVideoFinishedHandler(nullptr);
        PlatformCall::setSkuDetailsHandler(nullptr);
        PlatformCall::setPurchaseResultHandler(nullptr);
        pmtest::DataDirTest::TearDown();
    }

    // The swap empties the shared list, so each delivery returns only what has arrived since the
    // one before.
    Strings deliver() {
        DesktopActivity::deliverQueuedCommands();
        Strings taken;
        taken.swap(seen);
        return taken;
    }

    Strings seen;
    Json::Value lastPurchase;
};

TEST_F(DesktopActivityTest, StorePricesSellsAndConsumesLikeTheRealOne) {
    PlatformCall::requestPayDetailList(R"({"query_detail": 1, "sku_array": ["gems_1", "gems_2"]})");
    EXPECT_TRUE(seen.empty()) << "answers wait for the game thread";
    EXPECT_EQ(deliver(), (Strings{"gems_1 $0.99", "gems_2 $4.99"}));

    const std::string order = R"({"order_id": "17_1", "package_id": 3, "sku": "gems_2"})";
    PlatformCall::launchPurchaseFlow(order);
    EXPECT_EQ(deliver(), (Strings{"purchase LOCAL.1"}));
    // The order has to come back character for character, since it travels as text and the game
    // reads it again from there. The store takes only the product id out of it.
    EXPECT_EQ(lastPurchase["orginalJson"]["developerPayload"].asString(), order);
    EXPECT_EQ(lastPurchase["productId"].asString(), "gems_2");
    // A copy, because the next delivery writes over the last purchase, while consuming needs this
    // one.
    const Json::Value bought = lastPurchase;

    // Not consumed yet: the next inventory reports it again, prices unchanged.
    PlatformCall::requestPayDetailList(R"({"query_detail": 1, "sku_array": ["gems_2"]})");
    EXPECT_EQ(deliver(), (Strings{"gems_2 $4.99", "purchase LOCAL.1"}));

    PlatformCall::consumeWithPurchaseJsonValue(bought);
    // Asks for no prices, so the only thing that could still arrive is a purchase not yet
    // consumed.
    PlatformCall::requestPayDetailList(R"({"query_detail": 1, "sku_array": []})");
    EXPECT_TRUE(deliver().empty());

    PlatformCall::launchPurchaseFlow("not an order");
    EXPECT_EQ(deliver(), (Strings{"purchase failed"}));
    PlatformCall::requestPayDetailList("not a query");
    // Looks at the queue itself and not at a delivery: a query that cannot be read must not even
    // queue an answer.
    EXPECT_TRUE(DesktopActivity::getQueuedCommands().empty());
}

TEST_F(DesktopActivityTest, StoreRefundsAPurchaseReportedFailed) {
    PlatformCall::launchPurchaseFlow(R"({"order_id": "17_1", "package_id": "gems", "sku": "gems_1"})");
    PlatformCall::launchPurchaseFlow(R"({"order_id": "17_2", "package_id": 3, "sku": "gems_2"})");
    EXPECT_EQ(deliver(), (Strings{"purchase LOCAL.1", "purchase LOCAL.2"}));
    Json::Value first;
    first["orderId"] = "LOCAL.1";
    PlatformCall::reportPurchaseFailedWithPurchaseJsonValue(first);
    PlatformCall::reportPurchaseFailedWithPurchaseJsonValue(first);  // once refunded, nothing more
    JNIManager::doVoidByMethodName("reportPurchaseFailed", "not a list");
    EXPECT_EQ(DesktopActivity::getFailedPurchases(), (Strings{"LOCAL.1"}));

    // Gone from the inventory, so never delivered again; the other purchase still waits.
    PlatformCall::requestPayDetailList(R"({"query_detail": 1, "sku_array": []})");
    EXPECT_EQ(deliver(), (Strings{"purchase LOCAL.2"}));
    PlatformCall::consumeWithPurchaseJsonValue(first);
    EXPECT_EQ(DesktopActivity::getFailedPurchases(), (Strings{"LOCAL.1"}));
}

TEST_F(DesktopActivityTest, RewardedVideoStandIn) {
    EXPECT_TRUE(PlatformCall::enableShowVideoAds());
    // Changes only the answer to whether a video can be shown. The call to show one below still
    // ends in the reward.
    DesktopActivity::setVideoAdsAvailable(false);
    EXPECT_FALSE(PlatformCall::enableShowVideoAds());
    PlatformCall::showVideoAds();
    EXPECT_TRUE(seen.empty());
    // Here a frame of the director delivers the answer instead of the helper, which is how it
    // happens in the running game.
    eng::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(seen, (Strings{"reward"})) << "the next frame delivers the answer";
    EXPECT_EQ(DesktopActivity::takeCalls(), (Strings{"enableShowVideoAds", "enableShowVideoAds", "showVideoAds"}));
}

TEST_F(DesktopActivityTest, NotificationLogKeepsTheLatestPerKey) {
    PlatformCall::addOrUpdateNotificationMessageInfo(R"({"key": "keys_full", "next_action_time": 5000})");
    PlatformCall::addOrUpdateNotificationMessageInfo(R"({"key": "free_chest", "next_action_time": 7000})");
    // The same key again: the entry with 5000 is replaced by the one with 9000, not joined by it.
    PlatformCall::addOrUpdateNotificationMessageInfo(R"({"key": "keys_full", "next_action_time": 9000})");
    PlatformCall::addOrUpdateNotificationMessageInfo("no json");
    PlatformCall::removeNotificationMessasgeInfo("free_chest");
    // Removing a key that was never added changes nothing.
    PlatformCall::removeNotificationMessasgeInfo("never_sent");
    const auto& scheduled = DesktopActivity::getScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    // The stored text is the one sent, not a rewritten form of it.
    EXPECT_EQ(scheduled.at("keys_full"), R"({"key": "keys_full", "next_action_time": 9000})");
}

TEST_F(DesktopActivityTest, ElapsedRealtimeIsBootTimeOrTheTestsValue) {
    const long long before = DesktopActivity::getElapsedRealtime();
    const long long asked = PlatformCall::getElapsedRealtime();
    // The activity was asked first, so the later answer can be equal or larger but never smaller.
    EXPECT_GE(asked, before);
    EXPECT_GT(asked, 0);
    // Cut to a signed 32-bit number this would come back as -1294967173, so the value must stay 64
    // bits wide all the way.
    DesktopActivity::setElapsedRealtimeForTest(3000000123LL);  // up for more than 2^31 ms
    EXPECT_EQ(PlatformCall::getElapsedRealtime(), 3000000123LL);
}

TEST_F(DesktopActivityTest, EmailIsPrintedAsAMailtoLink) {
    // The fixture silences the activity, and without this line there would be nothing to capture.
    DesktopActivity::setQuiet(false);
    testing::internal::CaptureStdout();
    // The part before the semicolon is the address, the rest is the subject. The subject has to be
    // escaped, since a bare ampersand would begin a new field of the link.
    PlatformCall::sendEmail("help@example.org;Pebblemarch feedback & ideas");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "mailto:help@example.org?subject=Pebblemarch%20feedback%20%26%20ideas\n");
}

}  // namespace
