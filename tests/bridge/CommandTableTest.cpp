/*
 * Sends commands with their texts through the shared dispatcher and checks which service handlers
 * are called, in what order and with what. The handlers belong to the whole process and not to an
 * object, so the fixture sets them before each test and removes them afterwards. An inventory text
 * leads to one call with all the details and then one call for each purchase, through the same
 * handler as a single purchase result. Unreadable texts, and failures inside a handler, must end
 * in the dispatcher, which still answers 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/PlatformCall.h"

namespace {

// Records what the shared commands hand to the services that own them.
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformCall::setRewardVideoFinishedHandler([this] { calls.push_back("reward"); });
        PlatformCall::setSkuDetailsHandler([this](const Json::Value& details) {
            std::string ids;
            // Each id is followed by a comma, so two details read "gold_1,gem_2," and an empty
            // list reads as "details[]", which still shows that the handler was called.
            for (const Json::Value& detail : details) ids += detail["productId"].asString() + ",";
            calls.push_back("details[" + ids + "]");
        });
        PlatformCall::setPurchaseResultHandler([this](const std::string& text) {
            Json::Value purchase;
            Json::Reader().parse(text, purchase);
            // A text that is no JSON object, such as the plain word "failed", is noted as it came.
            calls.push_back("purchase " + (purchase.isObject() ? purchase["orderId"].asString() : text));
        });
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture, so they must be gone before it is.
        PlatformCall::setRewardVideoFinishedHandler(nullptr);
        PlatformCall::setSkuDetailsHandler(nullptr);
        PlatformCall::setPurchaseResultHandler(nullptr);
    }

    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(CommandTableTest, SharedCommandsReachTheirServicesInOrder) {
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandRewardVideoFinished, nullptr), 0);
    EXPECT_EQ(PlatformCall::dealWithCommand(
                  kCommandStoreInventory,
                  R"({"sku_detail_array": [{"productId": "gold_1", "price": "$0.99"}, {"productId": "gem_2"}],
                      "purchase_array": [{"orderId": "A"}, {"orderId": "B"}]})"),
              0);
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandPurchaseResult, "failed"), 0);
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandPurchaseResult, R"({"orderId": "C"})"), 0);
    EXPECT_EQ(calls, (Calls{"reward", "details[gold_1,gem_2,]", "purchase A", "purchase B", "purchase failed",
                            "purchase C"}));
}

TEST_F(CommandTableTest, EmptyDetailsStillCreditThePurchases) {
    PlatformCall::dealWithCommand(kCommandStoreInventory, R"({"sku_detail_array": [], "purchase_array": [{"orderId": "A"}]})");
    // Without a detail list the details handler is still called, with nothing in it, and the
    // purchase is credited after it.
    PlatformCall::dealWithCommand(kCommandStoreInventory, R"({"purchase_array": [{"orderId": "B"}]})");
    EXPECT_EQ(calls, (Calls{"details[]", "purchase A", "details[]", "purchase B"}));
}

TEST_F(CommandTableTest, MalformedOrMissingTextsChangeNothing) {
    // Grows past 4 MiB (4 << 20 bytes) and never closes its array, so the reader has to go through
    // all of it before it can tell that it is broken.
    std::string huge = "{\"sku_detail_array\": [";
    while (huge.size() < (4u << 20)) huge += "{\"productId\": \"x\"},";
    // The brackets match, so depth alone makes this text unreadable. A reader that called itself
    // without a limit would run out of stack here.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepInside = "{\"sku_detail_array\": " + std::string(100000, '{');
    const std::string badUtf8 = "{\"sku_detail_array\": \xC3\x28\xFF\xFE, \"purchase_array\": [\xE2\x82]}";
    struct Case {
        int command;
        const char* text;
    };
    // The first rows cannot be read as an inventory; "[1, 2]" and the quoted text are sound JSON,
    // but not objects. The last rows are commands that none of the three handlers serves, and they
    // must stay quiet whatever text comes with them.
    const Case cases[] = {
        {kCommandStoreInventory, nullptr},
        {kCommandStoreInventory, "not json"},
        {kCommandStoreInventory, "[1, 2]"},
        {kCommandStoreInventory, "\"text\""},
        {kCommandStoreInventory, huge.c_str()},
        {kCommandStoreInventory, deep.c_str()},
        {kCommandStoreInventory, deepInside.c_str()},
        {kCommandStoreInventory, badUtf8.c_str()},
        {kCommandPurchaseResult, nullptr},
        {0, "{}"},
        {kCommandBackKey, nullptr},
        {kCommandSocialLoginChanged, nullptr},
        {kCommandSocialShareEnded, "succeed"},
        {-7, deep.c_str()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformCall::dealWithCommand(c.command, c.text), 0) << c.command;
        // Shows only the first 40 characters, since some of these texts run to megabytes.
        EXPECT_TRUE(calls.empty()) << c.command << " " << (c.text ? std::string(c.text).substr(0, 40) : "null");
        // Keeps a call made in one row from failing the rows after it too.
        calls.clear();
    }
}

// The purchase texts handed on are rewritten, so broken bytes arrive as replacement characters.
TEST_F(CommandTableTest, BrokenUtf8InsideValidJsonArrivesReplaced) {
    PlatformCall::dealWithCommand(kCommandStoreInventory, "{\"purchase_array\": [{\"orderId\": \"\xFF\xFE\"}]}");
    // Each of the two broken bytes becomes one U+FFFD, written as the three bytes EF BF BD.
    EXPECT_EQ(calls, (Calls{"details[]", "purchase \xEF\xBF\xBD\xEF\xBF\xBD"}));
}

// A purchase whose payload is itself deeply nested JSON, read by a service with the JSON reader.
TEST_F(CommandTableTest, AReaderFailingDeepInsideAServiceStaysInside) {
    // This handler runs the reader a second time, on text inside the purchase, so a failure can
    // start within the handler itself and pass out through the dispatcher.
    PlatformCall::setPurchaseResultHandler([this](const std::string& text) {
        Json::Value purchase;
        Json::Value order;
        Json::Reader reader;
        if (!reader.parse(text, purchase) || !purchase.isObject()) return;
        if (!reader.parse(purchase["orginalJson"]["developerPayload"].asString(), order)) return;
        calls.push_back("credited");
    });
    // The 5000 levels sit inside a string, so the outer purchase is flat and parses well. Only the
    // second parse in the handler meets the depth.
    const std::string payload = std::string(5000, '[') + std::string(5000, ']');
    const std::string purchase = "{\"orderId\": \"A\", \"orginalJson\": {\"developerPayload\": \"" + payload + "\"}}";
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandPurchaseResult, purchase.c_str()), 0);
    const std::string good = R"({"orginalJson": {"developerPayload": "{\"order_id\": \"1\"}"}})";
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandStoreInventory,
                                            ("{\"purchase_array\": [" + purchase + ", " + good + "]}").c_str()),
              0);
    EXPECT_EQ(calls, (Calls{"details[]", "credited"})) << "the purchase after the broken one still counts";
}

TEST_F(CommandTableTest, CommandsWithoutAHandlerDoNothing) {
    // Removes the handlers early. The framework calls this again after the test, which merely sets
    // them to null once more.
    TearDown();
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandRewardVideoFinished, nullptr), 0);
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandStoreInventory, R"({"purchase_array": [{}]})"), 0);
    EXPECT_EQ(PlatformCall::dealWithCommand(kCommandPurchaseResult, "{}"), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
