#include "activity/DesktopActivity.h"

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Manager/AppDelegate.h"
#include "Platform/JNIManager.h"
#include "Platform/PlatformCall.h"
#include "Utils/Utils.h"
#include "activity/LocalStore.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace {

struct State {
    bool pushNotificationEnabled = false;
    long long elapsedRealtimeForTest = -1;
    bool videoAdsAvailable = true;
    bool quiet = false;
    std::map<std::string, std::string> notifications;
    std::vector<std::string> calls;
    std::vector<std::string> failedPurchases;
    std::vector<DesktopActivity::Command> queue;
    std::function<int(int, const char*)> sink = AppDelegate::sendCommand;
    LocalStore store;
};

// Built on first use and kept at one address for the whole process. install() assigns new contents
// to it rather than making another, so the address also serves as the scheduler's target in
// queue().
State& state() {
    static State instance;
    return instance;
}

JavaAnswer stringAnswer(std::string text) {
    JavaAnswer answer;
    answer.stringValue = std::move(text);
    return answer;
}

JavaAnswer boolAnswer(bool value) {
    JavaAnswer answer;
    answer.boolValue = value;
    return answer;
}

// A null argument is logged as "name" and an empty one as "name()", so the log tells them apart.
void record(const char* name, const char* argument) {
    state().calls.push_back(argument ? std::string(name) + "(" + argument + ")" : std::string(name));
}

void print(const std::string& line) {
    if (state().quiet) return;
    std::printf("%s\n", line.c_str());
    // Flushed line by line, so output sent to a pipe or file appears as it happens.
    std::fflush(stdout);
}

// Delivered at the next frame, as the device queues its answers onto the game thread.
void queue(int command, const char* text) {
    // The text is copied, so callers may pass the characters of a temporary string. The flag keeps
    // a null text apart from an empty one until delivery.
    state().queue.push_back({command, text != nullptr, text ? text : ""});
    // One delivery takes the whole list, so several commands queued before it go out together, and
    // a further callback would merely find the list empty.
    eng::Director::getInstance()->getScheduler()->scheduleOnce(
        [](float) { DesktopActivity::deliverQueuedCommands(); }, &state(), 0.0f, "desktop_activity_commands");
}

// Percent-encodes everything but the unreserved characters of a URI.
std::string uriEncode(const std::string& text) {
    std::string out;
    // Bytes are read as unsigned: the two UTF-8 bytes of "é" become %C3%A9, whereas a negative
    // char would be widened and print as FFFFFFC3. A space becomes %20.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        out += unreserved ? std::string(1, static_cast<char>(c)) : Utils::formatString("%%%02X", c);
    }
    return out;
}

using Handler = std::function<JavaAnswer(const char*)>;

// Every handler records its call before it answers.
void answer(const char* name, const char* signature, Handler handler) {
    // The lambda keeps the name as a bare pointer, so it must outlive the handler; the callers
    // here pass string literals.
    JNIManager::registerHandler(name, signature, [name, handler](const char* argument) {
        record(name, argument);
        return handler(argument);
    });
}

void installStoreAndAds() {
    answer("enableShowVideoAds", JNIManager::kBoolSignature,
           [](const char*) { return boolAnswer(state().videoAdsAvailable); });
    answer("showVideoAds", JNIManager::kVoidSignature, [](const char*) {
        print("rewarded video shown and watched to the end");
        queue(kCommandRewardVideoFinished, nullptr);
        return JavaAnswer();
    });
    answer("requestPayDetailList", JNIManager::kVoidStringSignature, [](const char* query) {
        const std::string inventory = state().store.inventoryFor(query ? query : "");
        if (!inventory.empty()) queue(kCommandStoreInventory, inventory.c_str());
        return JavaAnswer();
    });
    answer("launchPurchaseFlow", JNIManager::kVoidStringSignature, [](const char* order) {
        queue(kCommandPurchaseResult, state().store.purchase(order ? order : "").c_str());
        return JavaAnswer();
    });
    answer("consumeWithPurchaseList", JNIManager::kVoidStringSignature, [](const char* purchases) {
        state().store.consume(purchases ? purchases : "");
        return JavaAnswer();
    });
    // A purchase the game can never credit is refunded: it leaves the store's inventory without
    // being consumed, so it is neither delivered again nor counted as sold.
    answer("reportPurchaseFailed", JNIManager::kVoidStringSignature, [](const char* purchases) {
        Json::Value list;
        if (!purchases || !Utils::parseJsonText(purchases, purchases + std::char_traits<char>::length(purchases), list) ||
            !list.isArray())
            return JavaAnswer();
        for (const Json::Value& purchase : list) {
            if (!purchase.isObject() || !purchase["orderId"].isString()) continue;
            Json::Value one(Json::arrayValue);
            one.append(purchase);
            if (state().store.consume(one.toStyledString()) == 0) continue;
            state().failedPurchases.push_back(purchase["orderId"].asString());
            print("purchase failed, refunded: " + purchase["orderId"].asString());
        }
        return JavaAnswer();
    });
}

void installNotifications() {
    answer("setPushNotificationEnable", JNIManager::kVoidStringSignature, [](const char* text) {
        // Just the exact text "1" switches it on; null or any other text switches it off.
        state().pushNotificationEnabled = text && std::string(text) == "1";
        return JavaAnswer();
    });
    answer("addOrUpdateNotificationMessageInfo", JNIManager::kVoidStringSignature, [](const char* text) {
        Json::Value message;
        // The order of the tests matters: null is ruled out before the length is taken, and a
        // non-object before the key is looked up, which JsonCpp doesn't allow on other value types
        // such as arrays.
        if (!text || !Utils::parseJsonText(text, text + std::char_traits<char>::length(text), message) ||
            !message.isObject() || !message["key"].isString()) {
            return JavaAnswer();
        }
        const std::string key = message["key"].asString();
        // A second message with the same key replaces the first. The text is kept as received, not
        // written anew from the parsed value.
        state().notifications[key] = text;
        const Json::Value& time = message["next_action_time"];
        print("notification scheduled: " + key + " at game time " +
              (time.isNumeric() ? Utils::formatString("%.0f", time.asDouble()) : std::string("?")));
        return JavaAnswer();
    });
    answer("removeNotificationMessasgeInfo", JNIManager::kVoidStringSignature, [](const char* key) {
        // Withdrawing an unknown key is still logged as a call but prints nothing.
        if (key && state().notifications.erase(key) > 0) print(std::string("notification withdrawn: ") + key);
        return JavaAnswer();
    });
}

}  // namespace

void DesktopActivity::install() {
    state() = State();
    JNIManager::clearHandlers();

    answer("getDataPath", JNIManager::kStringSignature, [](const char*) {
        const std::string path = eng::FileUtils::getInstance()->getWritablePath();
        std::error_code ignored;
        // The folder is created before its path is returned, so the game can write there at once.
        // A failure doesn't throw, and the path is returned all the same.
        std::filesystem::create_directories(path, ignored);
        return stringAnswer(path);
    });
    answer("autoCreateFolder", JNIManager::kVoidStringSignature, [](const char* path) {
        const std::string folder = Utils::getFolderPath(path ? path : "");
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        return JavaAnswer();
    });
    answer("getElapsedRealtime", JNIManager::kStringSignature,
           [](const char*) { return stringAnswer(std::to_string(getElapsedRealtime())); });
    answer("sendEmail", JNIManager::kVoidStringSignature, [](const char* text) {
        const std::string joined = text ? text : "";
        // Splits at the first semicolon, so "to;Hello; you" gives the address "to" and the title
        // "Hello; you", printed as Hello%3B%20you. Without a semicolon the whole text is the
        // address and the title is empty.
        const size_t split = joined.find(';');
        const std::string address = joined.substr(0, split);
        const std::string title = split == std::string::npos ? std::string() : joined.substr(split + 1);
        print("mailto:" + address + "?subject=" + uriEncode(title));
        return JavaAnswer();
    });
    installNotifications();
    installStoreAndAds();
}

bool DesktopActivity::isPushNotificationEnabled() { return state().pushNotificationEnabled; }

void DesktopActivity::setElapsedRealtimeForTest(long long ms) { state().elapsedRealtimeForTest = ms; }

long long DesktopActivity::getElapsedRealtime() {
    if (state().elapsedRealtimeForTest >= 0) return state().elapsedRealtimeForTest;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // Seconds are widened before multiplying, and nanoseconds are cut to whole milliseconds: 12 s
    // and 345678901 ns give 12345.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A reference to the live map: later calls from the game change it and install() empties it, so
// copy it to compare states.
const std::map<std::string, std::string>& DesktopActivity::getScheduledNotifications() {
    return state().notifications;
}

void DesktopActivity::setVideoAdsAvailable(bool available) { state().videoAdsAvailable = available; }

std::vector<std::string> DesktopActivity::takeCalls() {
    std::vector<std::string> taken;
    taken.swap(state().calls);
    return taken;
}

const std::vector<std::string>& DesktopActivity::getFailedPurchases() { return state().failedPurchases; }

void DesktopActivity::setQuiet(bool quiet) { state().quiet = quiet; }

const std::vector<DesktopActivity::Command>& DesktopActivity::getQueuedCommands() { return state().queue; }

void DesktopActivity::deliverQueuedCommands() {
    std::vector<Command> due;
    // The list is swapped out before the loop, so a sink that causes new commands adds to a fresh
    // queue and doesn't disturb the iteration.
    due.swap(state().queue);
    for (const Command& command : due) {
        if (state().sink) state().sink(command.command, command.hasText ? command.text.c_str() : nullptr);
    }
}

void DesktopActivity::setCommandSink(std::function<int(int, const char*)> sink) { state().sink = std::move(sink); }
