#pragma once

// The desktop stand-in for the game's Java activity: answers the activity's static methods
// in-process, through handlers registered with JNIManager under the same names and signatures.
// Tests replace any of them with JNIManager::registerHandler.
class DesktopActivity {
public:
    // Replaces every registered handler with the desktop's own and forgets what they remembered.
    static void install();

    // The last switch passed to setPushNotificationEnable (off until one arrives).
    static bool isPushNotificationEnabled();
    // Fixes the value getElapsedRealtime reports; a negative value returns to the real clock.
    static void setElapsedRealtimeForTest(long long ms);
};
