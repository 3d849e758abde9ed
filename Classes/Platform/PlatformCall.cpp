#include "Platform/PlatformCall.h"

#include <sys/time.h>

#include <cstdlib>

#include "Manager/GameCacheManager.h"
#include "Platform/JNIManager.h"
#include "Utils/Utils.h"

namespace {
long long clientTimeForTest = -1;
}

std::string PlatformCall::getDataPath() { return JNIManager::getStrByMethodName("getDataPath"); }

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

void PlatformCall::consumeWithPurchaseJsonValue(const Json::Value& purchase) {
    Json::Value list(Json::arrayValue);
    list.append(purchase);
    consumeWithPurchaseList(list.toStyledString());
}

void PlatformCall::consumeWithPurchaseList(const std::string& purchaseListJson) {
    JNIManager::doVoidByMethodName("consumeWithPurchaseList", purchaseListJson.c_str());
}

void PlatformCall::sendEmail(const char* text) { JNIManager::doVoidByMethodName("sendEmail", text ? text : ""); }
