// A test library for the JVM: makes every outward call of the game through PlatformCall and
// JNIManager from inside a real VM, and reports what came back.
#include <jni.h>

#include <string>

#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"

extern "C" JNIEXPORT jstring JNICALL Java_BridgeJvmTest_callEverything(JNIEnv* env, jclass) {
    std::string answers;
    answers += "dataPath=" + PlatformCall::getDataPath() + "\n";
    PlatformCall::autoCreateFolder((PlatformCall::getDataPath() + "bridge_probe/probe.db").c_str());
    answers += "elapsed=" + std::to_string(PlatformCall::getElapsedRealtime()) + "\n";
    PlatformCall::setPushNotificationEnable(true);
    PlatformCall::setPushNotificationEnable(false);
    PlatformCall::addOrUpdateNotificationMessageInfo(R"({"key":"keys_full","next_action_time":5000,"title":"Keys \u00e9"})");
    PlatformCall::removeNotificationMessasgeInfo("keys_full");
    answers += std::string("videos=") + (PlatformCall::enableShowVideoAds() ? "yes" : "no") + "\n";
    PlatformCall::showVideoAds();
    PlatformCall::requestPayDetailList(R"({"query_detail":1,"sku_array":["gems_1"]})");
    PlatformCall::launchPurchaseFlow(R"({"order_id":"1_1","package_id":3,"sku":"gems_1"})");
    Json::Value purchase;
    purchase["orderId"] = "LOCAL.1";
    PlatformCall::consumeWithPurchaseJsonValue(purchase);
    PlatformCall::launchPurchaseFlow(R"({"order_id":"1_2","package_id":"gems","sku":"gems_1"})");
    purchase["orderId"] = "LOCAL.2";
    PlatformCall::reportPurchaseFailedWithPurchaseJsonValue(purchase);
    PlatformCall::sendEmail("help@example.org;Feedback \xE2\x9C\x93");
    // Missing methods and wrong signatures answer the defaults and leave no exception behind.
    answers += "missing=[" + JNIManager::getStrByMethodName("noSuchMethod") + "]\n";
    answers += std::string("wrongSignature=") + (JNIManager::getBoolByMethodName("getDataPath") ? "true" : "false") + "\n";
    answers += "int=" + std::to_string(JNIManager::getIntByMethodName("getDataPath")) + "\n";
    JNIManager::doVoidByMethodName("noSuchMethod", "text");
    return env->NewStringUTF(answers.c_str());
}

extern "C" JNIEXPORT void JNICALL Java_BridgeJvmTest_exitGame(JNIEnv*, jclass) { PlatformCall::exitGame(); }
