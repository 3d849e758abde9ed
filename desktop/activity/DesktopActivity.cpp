#include "activity/DesktopActivity.h"

#include <time.h>

#include <filesystem>
#include <string>

#include "Platform/JNIManager.h"
#include "Utils/Utils.h"
#include "engine/platform/FileUtils.h"

namespace {

bool pushNotificationEnabled = false;
long long elapsedRealtimeForTest = -1;

JavaAnswer stringAnswer(std::string text) {
    JavaAnswer answer;
    answer.stringValue = std::move(text);
    return answer;
}

// Milliseconds since boot, the time spent suspended included.
long long elapsedRealtime() {
    if (elapsedRealtimeForTest >= 0) return elapsedRealtimeForTest;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void DesktopActivity::install() {
    pushNotificationEnabled = false;
    elapsedRealtimeForTest = -1;
    JNIManager::clearHandlers();

    JNIManager::registerHandler("getDataPath", JNIManager::kStringSignature, [](const char*) {
        return stringAnswer(eng::FileUtils::getInstance()->getWritablePath());
    });
    JNIManager::registerHandler("autoCreateFolder", JNIManager::kVoidStringSignature, [](const char* path) {
        const std::string folder = Utils::getFolderPath(path ? path : "");
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        return JavaAnswer();
    });
    JNIManager::registerHandler("setPushNotificationEnable", JNIManager::kVoidStringSignature, [](const char* text) {
        pushNotificationEnabled = text && std::string(text) == "1";
        return JavaAnswer();
    });
    JNIManager::registerHandler("getElapsedRealtime", JNIManager::kStringSignature,
                                [](const char*) { return stringAnswer(std::to_string(elapsedRealtime())); });
}

bool DesktopActivity::isPushNotificationEnabled() { return pushNotificationEnabled; }

void DesktopActivity::setElapsedRealtimeForTest(long long ms) { elapsedRealtimeForTest = ms; }
