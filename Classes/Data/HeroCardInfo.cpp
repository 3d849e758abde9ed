/*
 * Tracks one hero card: how many copies are held, a timed level upgrade and up to two skills with
 * timers of their own. A finish time above zero is what marks an upgrade as running; refresh1s()
 * compares it with the game clock, and finishUpgrading() raises the level and clears it. Costs,
 * card needs and durations come from the table row of the current level. Completed upgrades also
 * reach the player's experience, the listeners and the device notices.
 */
#include "Data/HeroCardInfo.h"

#include <algorithm>

#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/JsonRead.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Manager/SoundsHelper.h"
#include "Platform/PushNotificationManager.h"
#include "Scenes/TipManager.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

bool HeroCardInfo::init() {
    if (!HeroInfo::init()) return false;
    // The setters are used so that the fields hold masked zeros.
    setCardCount(0);
    setUpgradeFinishTime(0);
    return true;
}

HeroCardInfo* HeroCardInfo::createWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return nullptr;
    HeroCardInfo* card = create();
    // Missing fields keep the values of a new card; a card of a hero the tables do not know is dropped.
    if (!card || !card->initWithJsonValue(value) || !card->getHeroPrototype()) return nullptr;
    using Word = JsonRead::Word;
    card->setCardCount(static_cast<int>(JsonRead::getNumber(value, "card_count", 0, 0, JsonRead::kCountCeiling, Word::MaskedInt)));
    card->setUpgradeFinishTime(JsonRead::getNumber(value, "upgrade_finish_time", 0, 0, JsonRead::kTimeCeiling, Word::MaskedLong));
    // Only a present key changes the flag, so older data without it keeps the default.
    if (value.isMember("is_new_hero")) card->_isNewHero = JsonRead::getBool(value, "is_new_hero", false);
    const auto readFinishTime = [&value](SkillInfo* skill, const char* key) {
        // Skill times are saved plain, while the card's own finish time above is masked. A card
        // without that skill ignores the key.
        if (skill) skill->setUpgradeFinishTime(JsonRead::getNumber(value, key, 0, 0, JsonRead::kTimeCeiling));
    };
    readFinishTime(card->getSkillInfo1(), "skill1_upgrade_finish_time");
    readFinishTime(card->getSkillInfo2(), "skill2_upgrade_finish_time");
    return card;
}

Json::Value HeroCardInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    // The getters return plain numbers, so id and level are masked again here, while the card
    // count and finish time are already masked in their fields.
    value["prototype_id"] = Utils::encryptIntValue(getPrototypeId());
    value["level"] = Utils::encryptIntValue(getLevel());
    value["card_count"] = _cardCount;
    value["upgrade_finish_time"] = static_cast<double>(_upgradeFinishTime);
    value["is_new_hero"] = _isNewHero;
    if (SkillInfo* skill = getSkillInfo1()) {
        value["skill1_level"] = skill->getLevel();
        value["skill1_upgrade_finish_time"] = static_cast<double>(skill->getUpgradeFinishTime());
    }
    if (SkillInfo* skill = getSkillInfo2()) {
        value["skill2_level"] = skill->getLevel();
        value["skill2_upgrade_finish_time"] = static_cast<double>(skill->getUpgradeFinishTime());
    }
    return value;
}

void HeroCardInfo::setCardCount(int count) { _cardCount = Utils::encryptIntValue(count); }
int HeroCardInfo::getCardCount() const { return Utils::decryptIntValue(_cardCount); }
void HeroCardInfo::setUpgradeFinishTime(long long ms) { _upgradeFinishTime = Utils::encryptLongValue(ms); }
long long HeroCardInfo::getUpgradeFinishTime() const { return Utils::decryptLongValue(_upgradeFinishTime); }
bool HeroCardInfo::getIsNewHero() const { return _isNewHero; }


HeroCardLevelConfig* HeroCardInfo::getHeroCardLevelConfig() {
    // After a level change the kept row no longer matches and is fetched again, so the need, cost
    // and duration always belong to the current level.
    if (!_heroCardLevelConfig || _heroCardLevelConfig->getLevel() != getLevel())
        _heroCardLevelConfig = GlobalManager::getInstance()->getHeroCardLevelConfig(getLevel(), getCardSortStr());
    return _heroCardLevelConfig;
}

int HeroCardInfo::getMaxLevel() const { return GlobalManager::getInstance()->getHeroCardMaxLevel(getCardSortStr()); }

bool HeroCardInfo::isMaxLevel() const { return getLevel() >= getMaxLevel(); }

bool HeroCardInfo::fitUpgradeExceptResourceCondition() {
    HeroCardLevelConfig* row = getHeroCardLevelConfig();
    // Holding exactly the needed number of cards is enough. A missing row, the top level or an
    // upgrade already running all refuse.
    return !isMaxLevel() && row && getCardCount() >= row->getUpgradeCardCountNeed() && !isUpgrading();
}

bool HeroCardInfo::fitResourceCondition() {
    HeroCardLevelConfig* row = getHeroCardLevelConfig();
    return row && PlayerInfo::getInstance()->getGold() >= row->getUpgradeGoldCost();
}

bool HeroCardInfo::enableUpgrade() { return fitUpgradeExceptResourceCondition() && fitResourceCondition(); }

bool HeroCardInfo::isUpgrading() const { return getUpgradeFinishTime() > 0; }

long long HeroCardInfo::getUpgradeLeftTime() const {
    // Zero or negative once the upgrade is due. With no upgrade running the finish time is 0 and
    // the result is a large negative number, so isUpgrading() has to be asked first.
    return getUpgradeFinishTime() - GlobalManager::getInstance()->getGameTime(false);
}

float HeroCardInfo::getUpgradeLeftPercent() {
    HeroCardLevelConfig* row = getHeroCardLevelConfig();
    if (!row || row->getUpgradeTimeCost() == 0) return 0.0f;
    // Falls from 1 to 0 as time passes: 15000 ms left of 60000 gives 0.25. It is not clamped and
    // turns negative when the upgrade is overdue.
    return static_cast<float>(getUpgradeLeftTime()) / static_cast<float>(row->getUpgradeTimeCost());
}

float HeroCardInfo::getUpgradePercentChangeSpeed() {
    HeroCardLevelConfig* row = getHeroCardLevelConfig();
    if (!row || row->getUpgradeTimeCost() == 0) return 0.0f;
    // The share of the bar that passes in one second: a 60000 ms upgrade moves by about 0.0167.
    return 1000.0f / static_cast<float>(row->getUpgradeTimeCost());
}

float HeroCardInfo::getNextLevelCardCountPercent() {
    HeroCardLevelConfig* row = getHeroCardLevelConfig();
    // With no row or no need the bar shows full, which also avoids dividing by zero.
    if (!row || row->getUpgradeCardCountNeed() <= 0) return 1.0f;
    // 15 cards of 20 give 0.75, while 30 of 20 are capped at 1.
    return std::min(1.0f, static_cast<float>(getCardCount()) / static_cast<float>(row->getUpgradeCardCountNeed()));
}

int HeroCardInfo::getTotalCardCount() const {
    GlobalManager* manager = GlobalManager::getInstance();
    const std::string sort = getCardSortStr();
    int total = getCardCount();
    // Adds the need of every level already passed to the cards in hand. At level 3, with needs of
    // 2 and 4 and 5 cards held, the total is 11. A level without a row adds nothing.
    for (int level = 1; level < getLevel(); ++level) {
        if (HeroCardLevelConfig* row = manager->getHeroCardLevelConfig(level, sort)) total += row->getUpgradeCardCountNeed();
    }
    return total;
}

bool HeroCardInfo::fitSkillUpgradeExceptResourceCondition() const {
    SkillInfo* first = getSkillInfo1();
    SkillInfo* second = getSkillInfo2();
    return (first && first->fitUpgradeExceptResourceCondition()) ||
           (second && second->fitUpgradeExceptResourceCondition());
}

int HeroCardInfo::getSkillRedDotCount() const {
    int count = 0;
    if (getSkillInfo1() && getSkillInfo1()->enableUpgrade()) ++count;
    if (getSkillInfo2() && getSkillInfo2()->enableUpgrade()) ++count;
    return count;
}

void HeroCardInfo::setIsNewHero(bool isNew, bool save) {
    // An unchanged flag causes neither a save nor a notification.
    if (_isNewHero == isNew) return;
    _isNewHero = isNew;
    // With save false the new flag stays in memory until the player is saved elsewhere; listeners
    // are told in both cases.
    if (save) PlayerInfo::getInstance()->save();
    NotificationManager::notify(27);
}

bool HeroCardInfo::refresh1s() {
    bool finished = false;
    // The running check must come first, since an idle card also has a negative time left.
    if (isUpgrading() && getUpgradeLeftTime() <= 0) {
        finishUpgrading();
        finished = true;
    }
    // Both skills are refreshed even when the card itself has just finished, so several upgrades
    // can complete in one call.
    for (SkillInfo* skill : {getSkillInfo1(), getSkillInfo2()}) {
        if (!skill || !skill->refresh1s()) continue;
        // The notice planned for the finished upgrade is withdrawn.
        PushNotificationManager::update(PushNotificationManager::kSkillUpgrade, skill);
        finished = true;
    }
    return finished;
}

void HeroCardInfo::finishUpgrading() {
    HeroCardLevelConfig* row = getHeroCardLevelConfig();
    // The experience is based on the gold cost of the level being left, so the row is taken before
    // the level goes up. Without a row the amount is 0.
    PlayerInfo::getInstance()->addExpWithGold(row ? row->getUpgradeGoldCost() : 0);
    setLevel(getLevel() + 1);
    // Clearing the time ends the upgrade; left in place, the next refresh1s() would raise the
    // level again. It also happens before the notice update below, which therefore receives a card
    // that is no longer upgrading.
    setUpgradeFinishTime(0);
    refreshPower();
    NotificationManager::notify(10);
    PushNotificationManager::update(PushNotificationManager::kHeroUpgrade, this);
    if (GameHelper::isInMainScene()) {
        SoundsHelper::playEffect("upgrade_finish.wav");
        HeroPrototype* prototype = getHeroPrototype();
        const std::string format = Utils::getString("push_notification_hero_upgrade_complete_desc");
        // The translated text serves as the format, so it must take a string and then an integer.
        // The level shown is the new one.
        TipManager::getInstance()->showTip(
            Utils::formatString(format.c_str(), prototype ? prototype->getHeroName().c_str() : "", getLevel()), 1);
    }
}

void HeroCardInfo::checkPushNotificationState() {
    // Only running upgrades are passed on; the card and its two skills are checked independently.
    if (isUpgrading()) PushNotificationManager::update(PushNotificationManager::kHeroUpgrade, this);
    if (getSkillInfo1() && getSkillInfo1()->isUpgrading())
        PushNotificationManager::update(PushNotificationManager::kSkillUpgrade, getSkillInfo1());
    if (getSkillInfo2() && getSkillInfo2()->isUpgrading())
        PushNotificationManager::update(PushNotificationManager::kSkillUpgrade, getSkillInfo2());
}
