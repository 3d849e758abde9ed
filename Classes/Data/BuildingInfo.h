#pragma once
#include <string>

#include "engine/base/Ref.h"

class BuildingConfig;
class CampController;

// One in-battle building of a camp: its level and its timed upgrade, paid with battle energy.
// Types: 1 energy generator, 2 house, 3 tavern, 4 altar, 5 castle.
class BuildingInfo : public eng::Ref {
public:
    enum State { StateIdle = 1, StateUpgrading = 2 };

    ENG_CREATE_FUNC(BuildingInfo)
    virtual bool init();
    virtual CampController* getCampController() const { return _campController; }
    virtual void setCampController(CampController* camp) { _campController = camp; }
    virtual bool getHasDataChanged() const { return _hasDataChanged; }
    virtual void setHasDataChanged(bool changed) { _hasDataChanged = changed; }
    virtual int getBuildingType() const { return _buildingType; }
    virtual void setBuildingType(int type) { _buildingType = type; }
    virtual int getLevel() const;
    // Also takes the level's rows and values and forgets the cached building condition.
    virtual void setLevel(int level);
    virtual int getEnergyGenSpeed() const;
    virtual int getPopulationCapacity() const;
    virtual int getMaxLevel() const { return _maxLevel; }
    virtual int getState() const { return _state; }
    virtual int getNextActionTime() const { return _nextActionTime; }
    virtual BuildingConfig* getCurLevelBuildingConfig() const { return _curLevelBuildingConfig; }
    virtual BuildingConfig* getNextLevelBuildingConfig() const { return _nextLevelBuildingConfig; }

    // Level 1, except the altar (and unknown types), which start at 0.
    void initData();
    std::string getBuildingName() const;
    std::string getIconFileName() const { return getIconFileNameWithType(_buildingType); }
    static std::string getIconFileNameWithType(int type);
    // Display position: tavern, altar, energy generator, house, castle.
    int getBuildingProperty() const;
    static bool compare(BuildingInfo* a, BuildingInfo* b);

    bool isBusy() const { return _state == StateUpgrading; }
    bool isLocked() const;
    bool isMaxLevel() const;
    bool fitUpgradeEnergyCondtion() const;
    bool fitOtherBuildingLevelCondition();
    bool fitUpgradeExceptEnergyCondition();
    bool enableUpgrade();
    int getUpgradingLeftTime() const;
    float getUpgradingLeftPercentInUI() const;
    // "icon_building_%d.png;LEVEL" of the first condition of the next level, or "Error;0".
    std::string getRequiresBuildingIconAndLevel() const;

    // Records the order; the upgrade starts in the next tick when still allowed.
    void nextActionUpgrading();
    void beginUpgrading();
    void upgradeFinished();
    void gameUpdate(float dt);
    int getPendingUpgradeTime() const { return _pendingUpgradeTime; }

private:
    CampController* _campController = nullptr;
    bool _hasDataChanged = false;
    int _buildingType = 0;
    int _level = 0;
    int _energyGenSpeed = 0;
    int _populationCapacity = 0;
    int _maxLevel = 0;
    int _state = StateIdle;
    int _nextActionTime = 0;
    BuildingConfig* _curLevelBuildingConfig = nullptr;
    BuildingConfig* _nextLevelBuildingConfig = nullptr;
    bool _otherBuildingConditionMet = false;
    int _pendingUpgradeTime = 0;
};
