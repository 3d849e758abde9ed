#pragma once
#include <string>

#include <json/json.h>

#include "Data/HeroInfo.h"

class HeroCardLevelConfig;

// A hero the player owns: the hero, the unspent duplicate cards, a timed upgrade to the next level
// and the "new" mark. Numbers are held masked.
class HeroCardInfo : public HeroInfo {
public:
    ENG_CREATE_FUNC(HeroCardInfo)
    // The element of the save file's card array; null for a value that is not an object or a hero
    // the tables do not know.
    static HeroCardInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    Json::Value toJsonValue() const;

    virtual void setCardCount(int count);
    virtual int getCardCount() const;
    // Game time in ms at which the running upgrade ends; 0 when idle.
    virtual void setUpgradeFinishTime(long long ms);
    virtual long long getUpgradeFinishTime() const;
    virtual bool getIsNewHero() const;

    // The level-table row of the card's level and quality; null past the table.
    HeroCardLevelConfig* getHeroCardLevelConfig();
    int getMaxLevel() const;
    bool isMaxLevel() const;

    bool fitUpgradeExceptResourceCondition();
    bool fitResourceCondition();
    bool enableUpgrade();
    bool isUpgrading() const;
    // Finish time minus the game time, ms; negative once the time has passed.
    long long getUpgradeLeftTime() const;
    float getUpgradeLeftPercent();
    // Fraction of the upgrade bar per second.
    float getUpgradePercentChangeSpeed();
    // Cards held over cards needed, at most 1.
    float getNextLevelCardCountPercent();
    // Cards held plus the cards spent on the levels reached.
    int getTotalCardCount() const;
    bool fitSkillUpgradeExceptResourceCondition() const;
    // Skills that could start an upgrade now, gold included.
    int getSkillRedDotCount() const;

    // Stores a changed mark, saves the player when asked and tells the screens; an unchanged mark
    // does nothing.
    void setIsNewHero(bool isNew, bool save);

    // Finishes upgrades whose time has come (the card's and its skills'); true when one finished.
    bool refresh1s();
    void finishUpgrading();
    // Plans the device notices of the running upgrades.
    void checkPushNotificationState();

private:
    int _cardCount = 0;
    long long _upgradeFinishTime = 0;
    bool _isNewHero = false;
    HeroCardLevelConfig* _heroCardLevelConfig = nullptr;
};
