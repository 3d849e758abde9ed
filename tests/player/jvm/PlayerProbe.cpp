// A test library for the JVM: reads the player state from inside a real VM, on the game thread.
#include <jni.h>

#include <string>

#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Platform/AdManager.h"
#include "Utils/Utils.h"

namespace {
PayPackageConfig* diamondPackage() {
    eng::RefVector<PayPackageConfig> packages =
        GlobalManager::getInstance()->getPackageConfigArray(PayPackageConfig::kDiamond);
    return packages.empty() ? nullptr : packages.at(0);
}
}  // namespace

// "sku;count;order text" of the first diamond package, with a fresh order.
extern "C" JNIEXPORT jstring JNICALL Java_PlayerJvmTest_diamondPackage(JNIEnv* env, jclass) {
    PayPackageConfig* package = diamondPackage();
    if (!package) return env->NewStringUTF("");
    const std::string text = package->getGooglePlayCode() + ";" + std::to_string(package->getRewardCount()) + ";" +
                             package->generateOrderJsonStr();
    return env->NewStringUTF(text.c_str());
}

// "diamonds;chests;videos watched this round;price shown".
extern "C" JNIEXPORT jstring JNICALL Java_PlayerJvmTest_playerState(JNIEnv* env, jclass) {
    PlayerInfo* player = PlayerInfo::getInstance();
    PayPackageConfig* package = diamondPackage();
    const std::string text = Utils::formatString("%lld;%d;%d;%s", player->getDiamond(), player->getChestCount(),
                                                 AdManager::getInstance()->getCurRoundAdPlayTimes(),
                                                 package ? package->getPriceStr().c_str() : "");
    return env->NewStringUTF(text.c_str());
}
