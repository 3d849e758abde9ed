#pragma once
#include <map>
#include <string>

#include "Battle/BattleBaseObj.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroBattleUnitItemSummaryInfo.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/BuildingInfo.h"
#include "Scenes/BuildingItem.h"
#include "Scenes/HeroItemSelection.h"
#include "Scenes/ItemsSelection.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"

class BattleItemInfo;
class BattleRecordPoint;
class BattleStatisticsInfo;
class BattleUnitItem;
class BuildingInfo;
class CampBattleUnitItem;
class CampControllerTimerInfo;
class ConsumeEnergyAction;
class HeroBattleUnitItem;
class HeroBattleUnitItemSummaryInfo;
class HeroCreatingInfo;
class HeroInfo;

// One side of a battle: energy, population, buildings, castle, trainable heroes, hero units,
// items, timed effects and statistics. Masked numbers are held XOR the build's mask.
class CampController : public eng::Ref, public BattleBaseObj {
public:
    ENG_CREATE_FUNC(CampController)
    bool init();
    ~CampController() override;

    void ready();
    void start();
    void gameUpdate(float dt);
    void updateInPerFrame(float dt, int framesSinceTick);
    void battleEnd();

    void onOneSecBuffFire(int key, int value) override;
    virtual bool getIsPlayerA() const { return _isPlayerA; }
    virtual void setIsPlayerA(bool isPlayerA) { _isPlayerA = isPlayerA; }
    virtual int getEnergy() const;
    virtual void setCurPopulation(int population);
    virtual int getCurPopulation() const;
    virtual void setPopulationCapacity(int capacity);
    virtual int getPopulationCapacity() const;
    virtual float getEnergyGenBuff() const { return _energyGenBuff; }
    virtual void setEnergyGenBuff(float buff) { _energyGenBuff = buff; }
    virtual float getHpBuff() const { return _hpBuff; }
    virtual void setHpBuff(float buff) { _hpBuff = buff; }
    virtual const eng::RefVector<HeroCreatingInfo>& getHeroCreatingInfoArray() const { return _heroCreatingInfoArray; }
    virtual CampBattleUnitItem* getCampBattleUnitItem() const { return _campBattleUnitItem; }
    virtual int getPlayerLevel() const { return _playerLevel; }
    virtual int getTotalPower() const { return _totalPower; }
    void setPlayerLevel(int level) { _playerLevel = level; }
    void setIsAI(bool isAI) { _isAI = isAI; }
    bool getIsAI() const { return _isAI; }

    // Set-up pieces of ready(), usable on their own.
    void initBuilding();
    void initHeroCreatingInfoWithHeroInfoArray(const eng::RefVector<HeroInfo>& heroes);
    void setBattleItemInfoArray(const eng::RefVector<BattleItemInfo>& items);
    void initCampBattleUnitItem();
    void refreshHeroCreatingInfoUnlockedState();

    bool isDefeated() const;
    CampController* getEnemyCampController() const;
    BuildingInfo* getBuildingInfo(int type) const;
    int getBuildingLevel(int type) const;
    const eng::RefVector<BuildingInfo>& getBuildingInfoArray() const { return _buildingInfoArray; }
    HeroCreatingInfo* getHeroCreatingInfo(int prototypeId) const;
    HeroBattleUnitItemSummaryInfo* getHeroBattleUnitItemSummaryInfo(int prototypeId) const;
    const eng::RefVector<HeroBattleUnitItemSummaryInfo>& getSummaryInfoArray() const { return _summaryInfoArray; }
    const eng::RefVector<HeroBattleUnitItem>& getHeroBattleUnitItemArray() const { return _heroBattleUnitItemArray; }
    HeroBattleUnitItem* getHeroBattleUnitItemWithIndex(int index) const;
    void sortHeroBattleUnitItemArray(bool (*less)(HeroBattleUnitItem*, HeroBattleUnitItem*)) { _heroBattleUnitItemArray.sort(less); }
    const eng::RefVector<BattleItemInfo>& getBattleItemInfoArray() const { return _battleItemInfoArray; }
    // Player A's HUD buttons; empty without a HUD.
    const eng::RefVector<BuildingItem>& getBuildingItemArray() const { return _buildingItemArray; }
    const eng::RefVector<HeroItemSelection>& getHeroItemSelectionArray() const { return _heroItemSelectionArray; }
    const eng::RefVector<ItemsSelection>& getItemsSelectionArray() const { return _itemsSelectionArray; }
    const eng::RefVector<HeroCreatingInfo>& getUnlockedHeroCreatingInfoArray() const { return _unlockedArray; }
    int getTimerValue(int type) const;
    CampControllerTimerInfo* getTimer(int type) const { return _timerDict.at(type); }
    int getAltarHeroCount() const;
    int getEnableCreatingAltarHeroCount() const;
    bool hasAltarHero(int prototypeId) const;
    bool enableCreateAltarHero(int prototypeId) const;
    int getAltarHeroRage(int prototypeId) const;
    int getTotalHeroTrainingCount() const;
    bool isAiEnable() const;
    int getTotalEnergyGained() const { return _totalEnergyGained; }
    int getLastTrainedPrototypeId() const { return _lastTrainedPrototypeId; }
    int getMeleePopulation() const { return _meleePopulation; }
    int getRangedPopulation() const { return _rangedPopulation; }
    float getEnergyRemainder() const { return _energyRemainder; }
    bool getNeverAttacked() const { return _neverAttacked; }
    ConsumeEnergyAction* getNextConsumeEnergyAction() const { return _nextConsumeEnergyAction; }

    void changeEnergy(int delta);
    void addEnergy(int amount);
    void consumeEnergy(int amount);
    void refreshPopulationCapacity();
    void changeHeroPopulation(HeroInfo* hero, bool add);

    int getCurControlState() const { return _curControlState; }
    int getNextControlState() const { return _nextControlState; }
    int getControlStateRequestTime() const { return _controlStateRequestTime; }
    void setNextControlState(int state);
    void setCurControlState(int state);

    void addBattleUnitItem(BattleUnitItem* unit, const eng::Vec2& position);
    HeroBattleUnitItem* createHeroBattleUnitItem(HeroInfo* hero, int lineNum);
    void removeHeroBattleUnitItem(HeroBattleUnitItem* unit);
    void onHeroBattleUnitItemDead(HeroBattleUnitItem* unit);
    void refreshHeroBattleUnitItemDefensePos();
    void setHeroBattleUnitItemAlertDistance(int distance);
    void changeTotalPower(int delta);

    void addHeroTrainingCount(int prototypeId) { _trainingCount[prototypeId] += 1; }
    void addHeroDeadCount(int prototypeId) { _deadCount[prototypeId] += 1; }
    void addHeroDamageOutput(int prototypeId, int amount) { _damageOutput[prototypeId] += amount; }
    void addHeroTakeDamage(int prototypeId, int amount) { _damageTaken[prototypeId] += amount; }
    int getHeroTrainingCount(int prototypeId) const { return valueOf(_trainingCount, prototypeId); }
    int getHeroDeadCount(int prototypeId) const { return valueOf(_deadCount, prototypeId); }
    // 0 damage dealt, 1 damage taken, 2 units trained; sorted highest first.
    eng::RefVector<BattleStatisticsInfo> getBattleStatisticsInfoArray(int kind) const;

    void setTimer(int type, float seconds, int value, const std::string& iconFileName);
    void refreshTimer(float dt);

    void onNotify(int type, eng::Ref* object);
    // Replay: feeds a recorded action into the same request the player or the AI made.
    void refreshWithRecordPoint(BattleRecordPoint* point);
    // The camp AI; every step does nothing (or keeps the plan) while isAiEnable() is false.
    // Above 1 means this side is stronger.
    float getEnemyPopulationOrPowerGap();
    // The chance to plan an energy generator upgrade at that generator level and strength gap.
    static float getEnergyBuildingChance(int level, float gap);
    // Whether the unit farthest from this side's castle is a melee hero.
    bool hasMeleeHeroInFront() const;
    // Mean of level + title - 1 over the heroes the side brought; 0 for a side without heroes.
    float getAvgHeroLevel() const;
    float getEnemyAvgHeroLevelOffset();
    // Acts on the plan after energy was gained.
    void checkNextConsumeEnergyAction();
    // Makes a new plan: an item, an energy or house upgrade, another building, or a hero.
    void refreshNextConsumeEnergyAction();
    void checkNeedRefreshNextConsumeEnergyAction();
    void refreshNextUpgradeBuildingAction();
    // Whether a hero was planned.
    bool refreshNextTrainHeroAction();
    HeroCreatingInfo* findNextHero(int start, bool limitToRecommend);
    // Attack or hold.
    void refreshNextControlState();

private:
    static int valueOf(const std::map<int, int>& map, int key);
    // The recommended army: living units the AI aims at per unlocked hero.
    void refreshRecommendCounts(int meleeWeight, int rangedWeight);
    void setNextConsumeEnergyAction(int type, eng::Ref* extra);
    // Places one sorted list in columns from start; returns where the next list begins.
    int refreshDefensePosWithArray(const std::vector<HeroBattleUnitItem*>& units, int start);

    bool _isPlayerA = true;
    int _energy;
    int _curPopulation;
    int _populationCapacity;
    float _energyGenBuff = 1.0f;
    float _hpBuff = 1.0f;
    eng::RefVector<HeroCreatingInfo> _heroCreatingInfoArray;
    CampBattleUnitItem* _campBattleUnitItem = nullptr;
    int _playerLevel = 0;
    int _totalPower = 0;
    eng::RefVector<BuildingInfo> _buildingInfoArray;
    eng::RefVector<HeroBattleUnitItem> _heroBattleUnitItemArray;
    eng::RefVector<BuildingItem> _buildingItemArray;
    eng::RefVector<BattleItemInfo> _battleItemInfoArray;
    eng::RefVector<ItemsSelection> _itemsSelectionArray;
    eng::RefVector<HeroItemSelection> _heroItemSelectionArray;
    eng::RefVector<HeroBattleUnitItemSummaryInfo> _summaryInfoArray;
    eng::RefVector<HeroCreatingInfo> _unlockedArray;
    eng::RefIntMap<CampControllerTimerInfo> _timerDict;
    ConsumeEnergyAction* _nextConsumeEnergyAction = nullptr;
    std::map<int, int> _altarHeroAlive;
    std::map<int, int> _altarHeroRage;
    std::map<int, int> _trainingCount;
    std::map<int, int> _deadCount;
    std::map<int, int> _damageOutput;
    std::map<int, int> _damageTaken;
    int _totalEnergyGained = 0;
    int _lastTrainedPrototypeId = 0;
    int _lastTrainedUnlockedIndex = -1;
    int _meleePopulation = 0;
    int _rangedPopulation = 0;
    float _enemyLevelOffset = 1000.0f;
    int _curControlState = 0;
    int _nextControlState = 0;
    int _controlStateRequestTime = 0;
    bool _neverAttacked = true;
    bool _isAI = false;
    float _energyRemainder = 0.0f;
};
