#include "Platform/PlatformCall.h"

#include <sys/time.h>

#include <cstdlib>
#include <cstring>
#include <exception>

#include "Manager/GameCacheManager.h"
#include "Platform/JNIManager.h"
#include "Utils/Utils.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace {
long long clientTimeForTest = -1;

std::function<void()>& rewardVideoFinishedHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void(const Json::Value&)>& skuDetailsHandler() {
    static std::function<void(const Json::Value&)> handler;
    return handler;
}

std::function<void(const std::string&)>& purchaseResultHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// The services read the texts with the JSON reader, which answers some malformed input (nesting
// past its limit, say inside a purchase's payload) with an exception. It must not cross the
// command entry point into the Java side; the reader throws before anything changes, so the one
// text is dropped and the others still count.
template <class Call>
void guarded(int command, Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        Utils::logE("command %d: text dropped: %s", command, error.what());
    }
}

void dealWithPurchaseResult(int command, const std::string& text) {
    if (purchaseResultHandler()) guarded(command, [&text] { purchaseResultHandler()(text); });
}

// The details first, then every purchase not yet consumed, in order.
void dealWithStoreInventory(const char* text) {
    Json::Value inventory;
    if (!text || !Utils::parseJsonText(text, text + std::strlen(text), inventory) || !inventory.isObject()) return;
    const Json::Value& details = inventory["sku_detail_array"];
    if (skuDetailsHandler()) {
        guarded(kCommandStoreInventory, [&details] {
            skuDetailsHandler()(details.isArray() ? details : Json::Value(Json::arrayValue));
        });
    }
    const Json::Value& purchases = inventory["purchase_array"];
    if (!purchases.isArray()) return;
    for (const Json::Value& purchase : purchases) dealWithPurchaseResult(kCommandStoreInventory, purchase.toStyledString());
}
}  // namespace

std::string PlatformCall::getDataPath() {
    std::string path = JNIManager::getStrByMethodName("getDataPath");
    // With no Java side to answer, an empty path would put the settings and the save into the
    // working directory; the desktop data directory is the safe place for them.
    if (path.empty()) path = eng::FileUtils::getInstance()->getWritablePath();
    // The Java side may answer a relative folder; it is fixed here once, as the settings keep it.
    return eng::FileUtils::absolutePath(path);
}

void PlatformCall::autoCreateFolder(const char* fullPath) {
    if (!fullPath) return;
    const std::string folder = Utils::getFolderPath(fullPath);
    GameCacheManager* cache = GameCacheManager::getInstance();
    if (cache->hasFolderCache(folder)) return;
    JNIManager::doVoidByMethodName("autoCreateFolder", fullPath);
    cache->addFolderCache(folder);
}

long long PlatformCall::getElapsedRealtime() {
    return std::strtoll(JNIManager::getStrByMethodName("getElapsedRealtime").c_str(), nullptr, 10);
}

long long PlatformCall::getClientTime() {
    if (clientTimeForTest >= 0) return clientTimeForTest;
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

void PlatformCall::setClientTimeForTest(long long ms) { clientTimeForTest = ms; }

void PlatformCall::setPushNotificationEnable(bool enable) {
    JNIManager::doVoidByMethodName("setPushNotificationEnable", enable ? "1" : "0");
}

void PlatformCall::addOrUpdateNotificationMessageInfo(const std::string& messageJson) {
    JNIManager::doVoidByMethodName("addOrUpdateNotificationMessageInfo", messageJson.c_str());
}

void PlatformCall::removeNotificationMessasgeInfo(const std::string& key) {
    JNIManager::doVoidByMethodName("removeNotificationMessasgeInfo", key.c_str());
}

bool PlatformCall::enableShowVideoAds() { return JNIManager::getBoolByMethodName("enableShowVideoAds"); }

void PlatformCall::showVideoAds() { JNIManager::doVoidByMethodName("showVideoAds"); }

void PlatformCall::requestPayDetailList(const std::string& queryJson) {
    JNIManager::doVoidByMethodName("requestPayDetailList", queryJson.c_str());
}

void PlatformCall::launchPurchaseFlow(const std::string& orderJson) {
    JNIManager::doVoidByMethodName("launchPurchaseFlow", orderJson.c_str());
}

namespace {
std::string purchaseList(const Json::Value& purchase) {
    Json::Value list(Json::arrayValue);
    list.append(purchase);
    return list.toStyledString();
}
}  // namespace

void PlatformCall::consumeWithPurchaseJsonValue(const Json::Value& purchase) {
    consumeWithPurchaseList(purchaseList(purchase));
}

void PlatformCall::reportPurchaseFailedWithPurchaseJsonValue(const Json::Value& purchase) {
    JNIManager::doVoidByMethodName("reportPurchaseFailed", purchaseList(purchase).c_str());
}

void PlatformCall::consumeWithPurchaseList(const std::string& purchaseListJson) {
    JNIManager::doVoidByMethodName("consumeWithPurchaseList", purchaseListJson.c_str());
}

void PlatformCall::sendEmail(const char* text) { JNIManager::doVoidByMethodName("sendEmail", text ? text : ""); }

void PlatformCall::exitGame() { eng::Director::getInstance()->end(); }

int PlatformCall::dealWithCommand(int command, const char* text) {
    switch (command) {
        case kCommandRewardVideoFinished:
            if (rewardVideoFinishedHandler()) rewardVideoFinishedHandler()();
            break;
        case kCommandStoreInventory:
            dealWithStoreInventory(text);
            break;
        case kCommandPurchaseResult:
            if (text) dealWithPurchaseResult(command, text);
            break;
        default:
            break;
    }
    return 0;
}

void PlatformCall::setRewardVideoFinishedHandler(std::function<void()> handler) {
    rewardVideoFinishedHandler() = std::move(handler);
}

void PlatformCall::setSkuDetailsHandler(std::function<void(const Json::Value&)> handler) {
    skuDetailsHandler() = std::move(handler);
}

void PlatformCall::setPurchaseResultHandler(std::function<void(const std::string&)> handler) {
    purchaseResultHandler() = std::move(handler);
}
