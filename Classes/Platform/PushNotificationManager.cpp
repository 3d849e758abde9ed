/*
 * Turns running upgrades and timers into planned or withdrawn device notices. update takes the
 * key, the time and the texts from the object that fits the type and passes them to send, which
 * checks the time against a map before it calls the platform. The map lives in memory only, so
 * after a restart a running timer is sent once more.
 */
#include "Platform/PushNotificationManager.h"

#include <json/json.h>

#include "Data/HeroCardInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Data/ValueObj.h"
#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "Utils/Utils.h"

std::map<std::string, long long>& PushNotificationManager::sentTimes() {
    static std::map<std::string, long long> times;
    return times;
}

// Uses find, so a query leaves no entry behind. A stored time of 0 looks the same as an unknown
// key.
long long PushNotificationManager::getSentTime(const std::string& key) {
    auto it = sentTimes().find(key);
    return it == sentTimes().end() ? 0 : it->second;
}

void PushNotificationManager::resetForTest() { sentTimes().clear(); }

namespace {
std::string heroNameOf(HeroInfo* hero) {
    HeroPrototype* prototype = hero ? hero->getHeroPrototype() : nullptr;
    return prototype ? prototype->getHeroName() : std::string();
}
}  // namespace

// The casts are static, so the type must match the object's real class. A null card or skill
// changes nothing; a null timer object counts as time 0.
void PushNotificationManager::update(int type, eng::Ref* object) {
    if (type == kHeroUpgrade) {
        HeroCardInfo* card = static_cast<HeroCardInfo*>(object);
        if (!card) return;
        const std::string desc = Utils::getString("push_notification_hero_upgrade_complete_desc");
        // One notice per hero prototype: id 7 gives "hero_upgrade7". A card at level 3 is
        // announced as level 4.
        send(Utils::formatString("hero_upgrade%d", card->getPrototypeId()), card->isUpgrading(),
             card->getUpgradeFinishTime(), Utils::getString("push_notification_hero_upgrade_complete_title"),
             Utils::formatString(desc.c_str(), heroNameOf(card).c_str(), card->getLevel() + 1));
    } else if (type == kSkillUpgrade) {
        SkillInfo* skill = static_cast<SkillInfo*>(object);
        if (!skill) return;
        HeroInfo* hero = skill->getHeroInfo();
        const std::string desc = Utils::getString("push_notification_skill_upgrade_complete_desc");
        send(Utils::formatString("skill_upgrade%d_%d", hero ? hero->getPrototypeId() : 0, skill->getFlagType()),
             skill->isUpgrading(), skill->getUpgradeFinishTime(),
             Utils::getString("push_notification_skill_upgrade_complete_title"),
             Utils::formatString(desc.c_str(), heroNameOf(hero).c_str(), skill->getSkillName().c_str(),
                                 skill->getLevel() + 1));
    } else {
        // The name serves both as the key and as the middle part of the string ids, as in
        // "push_notification_free_chest_title".
        const char* name = nullptr;
        switch (type) {
            case kKeysFull: name = "keys_full"; break;
            case kFreeChest: name = "free_chest"; break;
            case kCrusadeEvent: name = "crusade_event"; break;
            case kGoldmineFull: name = "goldmine_full"; break;
            default: return;
        }
        ValueObj* boxed = static_cast<ValueObj*>(object);
        const long long time = boxed ? static_cast<long long>(boxed->getValue().asDouble()) : 0;
        send(name, type == kCrusadeEvent || time != 0, time,
             Utils::getString(Utils::formatString("push_notification_%s_title", name)),
             Utils::getString(Utils::formatString("push_notification_%s_desc", name)));
    }
}

// Fits types 2 to 5 only, as update would cast the box to a card or a skill.
void PushNotificationManager::updateWithTime(int type, long long time) {
    update(type, ValueObj::create(Json::Value(static_cast<double>(time))));
}

void PushNotificationManager::send(const std::string& key, bool planned, long long time, const std::string& title,
                                   const std::string& desc) {
    // Forgetting the time lets the same time be planned again later.
    if (!planned) {
        PlatformCall::removeNotificationMessasgeInfo(key);
        sentTimes().erase(key);
        return;
    }
    // Only the time is compared, so a changed text alone is not sent.
    if (getSentTime(key) == time) return;
    sentTimes()[key] = time;
    Json::Value message(Json::objectValue);
    message["key"] = key;
    message["next_action_time"] = static_cast<double>(time);
    message["title"] = title;
    message["desc"] = desc;
    message["game_time"] = static_cast<double>(GlobalManager::getInstance()->getGameTime(false));
    PlatformCall::addOrUpdateNotificationMessageInfo(message.toStyledString());
}
