#pragma once
#include <functional>
#include <string>

#include <json/json.h>

// The commands the Java side sends in through the command entry point, with an optional text.
enum PlatformCommand {
    kCommandRewardVideoFinished = 1,  // every scene: a rewarded video was watched to the end
    kCommandBackKey = 2,              // the back key: the main scene and a battle
    kCommandStoreInventory = 3,       // every scene: {"sku_detail_array": [...], "purchase_array": [...]}
    kCommandPurchaseResult = 4,       // every scene: "failed" or the purchase as JSON text
    kCommandSocialLoginChanged = 11,  // main scene: the social-network login state changed
    kCommandSocialShareEnded = 14,    // main scene: "succeed" or another result of a share
};

// The game's outward calls to its Java activity (static methods, at most one string argument).
// Answers that take time come back later as commands on the game thread.
class PlatformCall {
public:
    // The writable data directory, ending with a separator; asked every time.
    static std::string getDataPath();
    // Creates the folder of the file at fullPath, once per folder and run.
    static void autoCreateFolder(const char* fullPath);
    // Milliseconds since the device booted, deep sleep included.
    static long long getElapsedRealtime();
    // Wall-clock milliseconds since 1970 from the C library's time of day.
    static long long getClientTime();
    // Tests fix the wall clock at ms; a negative value returns to the real clock.
    static void setClientTimeForTest(long long ms);

    static void setPushNotificationEnable(bool enable);
    static void addOrUpdateNotificationMessageInfo(const std::string& messageJson);
    static void removeNotificationMessasgeInfo(const std::string& key);

    static bool enableShowVideoAds();
    static void showVideoAds();

    static void requestPayDetailList(const std::string& queryJson);
    static void launchPurchaseFlow(const std::string& orderJson);
    // Sends the purchase, as a one-element array in styled JSON, to consumeWithPurchaseList.
    static void consumeWithPurchaseJsonValue(const Json::Value& purchase);
    static void consumeWithPurchaseList(const std::string& purchaseListJson);
    // A purchase the game can never credit, sent the same way to reportPurchaseFailed: the store
    // keeps it unconsumed and so gives the money back.
    static void reportPurchaseFailedWithPurchaseJsonValue(const Json::Value& purchase);

    // text: the support address and the chooser title joined by ";".
    static void sendEmail(const char* text);

    // Ends the director; the host then ends the process.
    static void exitGame();

    // ---- inward commands ----
    // The handling every scene shares (commands 1, 3 and 4); GameBaseScene::onCommand calls it
    // first. Other codes, a missing text where one is needed and a store inventory that is not a
    // JSON object change nothing. Always 0.
    static int dealWithCommand(int command, const char* text);

    // What the shared commands do belongs to the services that own them, which install it here;
    // a command without its handler changes nothing. Null removes a handler.
    // 1: the rewarded-video reward.
    static void setRewardVideoFinishedHandler(std::function<void()> handler);
    // 3, first: the store's details, always an array (empty when the inventory has none).
    static void setSkuDetailsHandler(std::function<void(const Json::Value& skuDetailArray)> handler);
    // 4, and 3 after the details: one purchase result text (for 3, each element of
    // "purchase_array" in order, as styled JSON).
    static void setPurchaseResultHandler(std::function<void(const std::string& resultText)> handler);
};
