#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// The desktop stand-in for the game's Java activity: answers the activity's static methods
// in-process, through handlers registered with JNIManager under the same names and signatures:
// the data directory, the elapsed real time since boot, folder creation, a local store (which
// refunds a purchase the game reports failed), a rewarded-video stand-in, a log of scheduled
// notifications and e-mail printed as a mailto link.
// Answers the Java side would give later (a watched video, the store inventory, a purchase
// result) are queued and delivered as commands on the game thread. Tests replace any handler
// with JNIManager::registerHandler.
class DesktopActivity {
public:
    // Replaces every registered handler with the desktop's own and forgets what they remembered.
    static void install();

    // The last switch passed to setPushNotificationEnable (off until one arrives).
    static bool isPushNotificationEnabled();
    // Fixes the value getElapsedRealtime reports; a negative value returns to the real clock.
    static void setElapsedRealtimeForTest(long long ms);
    // Milliseconds since boot, the time spent suspended included (CLOCK_BOOTTIME).
    static long long getElapsedRealtime();

    // Notifications scheduled and not withdrawn: key to message text.
    static const std::map<std::string, std::string>& getScheduledNotifications();
    // Whether enableShowVideoAds answers that a video can be shown (true at first).
    static void setVideoAdsAvailable(bool available);

    // The order ids of the store's purchases the game reported failed, oldest first.
    static const std::vector<std::string>& getFailedPurchases();

    // Every call the game made, as "name" or "name(argument)", oldest first; clears the list.
    static std::vector<std::string> takeCalls();
    // What the activity prints (the mailto link, notification changes) goes to standard output
    // unless quiet.
    static void setQuiet(bool quiet);

    // Commands waiting for the game thread, oldest first. They are delivered at the next frame of
    // the director (or by deliverQueuedCommands).
    struct Command {
        int command;
        bool hasText;
        std::string text;
    };
    static const std::vector<Command>& getQueuedCommands();
    // Hands the queued commands, oldest first, to the game's command entry point; commands
    // queued meanwhile wait for the next call.
    static void deliverQueuedCommands();
    // Where the commands go: the game's command entry point (AppDelegate::sendCommand) unless a
    // test sets another; without a sink they are dropped when delivered.
    static void setCommandSink(std::function<int(int command, const char* text)> sink);
};
