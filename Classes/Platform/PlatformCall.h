#pragma once
#include <string>

#include <json/json.h>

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

    // text: the support address and the chooser title joined by ";".
    static void sendEmail(const char* text);
};
