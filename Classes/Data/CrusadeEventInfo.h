#pragma once
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class BattleItemInfo;
class CrusadeEventConfig;
class HeroInfo;

// The current crusade event: a ladder of 20 battles against generated enemies, restarted every
// cycle on a grid aligned to its first activation. Numbers are held masked.
class CrusadeEventInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(CrusadeEventInfo)
    // The save file's "crusade_event_info"; null for a value that is not an object.
    static CrusadeEventInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    Json::Value toJsonValue() const;

    virtual void setCrusadeEventId(int id);
    virtual int getCrusadeEventId() const;
    virtual void setTier(int tier);
    virtual int getTier() const;
    virtual void setCurEventIndex(int index);
    virtual int getCurEventIndex() const;
    virtual void setEnergyGenBuff(int buff);
    virtual int getEnergyGenBuff() const;
    virtual void setHpBuff(int buff);
    virtual int getHpBuff() const;
    virtual void setCrusadeEventCycleTime(int ms);
    virtual int getCrusadeEventCycleTime() const;
    virtual void setLastBattleStarReward(int stars);
    virtual int getLastBattleStarReward() const;
    virtual eng::RefVector<BattleItemInfo>& getBattleItemInfoArray() { return _battleItemInfoArray; }
    virtual long long getStartTime() const { return _startTime; }
    virtual void setStartTime(long long ms) { _startTime = ms; }
    eng::RefVector<HeroInfo>& getHeroInfoArray() { return _heroInfoArray; }

    // Starts the first event when the crusade opens.
    void active();
    // A fresh ladder at index 1 for the player's tier, with its device notice.
    void initNewCrusadeEvent();
    // The event of the cycle the game clock is in now, autoreleased.
    CrusadeEventInfo* getNewCrusadeEventInfo() const;
    // On to the next battle; the enemy is made unless the ladder is completed.
    void nextEventIndex();
    // Enemy bonuses, level and army of the current battle.
    void initCurEventHero();
    CrusadeEventConfig* getCrusadeEventConfig();
    // The enemy's level at the current index, climbing with the index.
    float getCrusadeEventLevel();
    // Start time + cycle time - game time, ms.
    long long getCrusadeEventResetLeftTime() const;
    bool hasCompletedEvent() const;
    float getCrusadeEventPercent() const;
    std::string getEventName() const;
    void checkPushNotificationState() const;

private:
    int _crusadeEventId = 0;
    int _tier = 0;
    int _curEventIndex = 0;
    int _energyGenBuff = 0;
    int _hpBuff = 0;
    int _crusadeEventCycleTime = 0;
    int _lastBattleStarReward = 0;
    long long _startTime = 0;
    eng::RefVector<HeroInfo> _heroInfoArray;
    eng::RefVector<BattleItemInfo> _battleItemInfoArray;
    CrusadeEventConfig* _crusadeEventConfig = nullptr;
};
