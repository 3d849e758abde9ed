#pragma once
#include <map>
#include <string>

#include "engine/base/Ref.h"

// Plans and withdraws the device's local notices for the timers of the progression game. Each
// notice has a key; a time already sent for a key is not sent again.
class PushNotificationManager {
public:
    enum Type {
        kHeroUpgrade = 0,    // object: the upgrading HeroCardInfo
        kSkillUpgrade = 1,   // object: the upgrading SkillInfo
        kKeysFull = 2,
        kFreeChest = 3,
        kCrusadeEvent = 4,
        kGoldmineFull = 5,
    };

    // object: the upgrading HeroCardInfo (0) or SkillInfo (1), whose notice is withdrawn when the
    // upgrade no longer runs; for 2 to 5 a ValueObj holding the time (game time, ms), where 0
    // withdraws the notice, except the crusade event's, which is only ever moved.
    static void update(int type, eng::Ref* object);
    // update with the time boxed.
    static void updateWithTime(int type, long long time);

    // The time last sent for key; 0 when none is planned.
    static long long getSentTime(const std::string& key);
    // Tests only: forget what was sent.
    static void resetForTest();

private:
    static void send(const std::string& key, bool planned, long long time, const std::string& title,
                     const std::string& desc);
    static std::map<std::string, long long>& sentTimes();
};
