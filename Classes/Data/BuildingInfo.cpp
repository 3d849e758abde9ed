/*
 * Runs one building of a camp through its levels during a battle. A request to upgrade is only
 * noted and recorded; a later gameUpdate() starts it if the conditions still hold, takes the
 * energy and sets the finishing time, and another update past that time raises the level.
 * setLevel() is the centre of it: it reloads the configs of this level and the next, on which the
 * checks, costs and times depend. The building type and the camp controller must be set before
 * these are used.
 */
#include "Data/BuildingInfo.h"

#include "Battle/BattleManager.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "Data/BuildingConfig.h"
#include "Data/Condition.h"
#include "Data/ConditionHelper.h"
#include "Manager/GlobalManager.h"
#include "Manager/SoundsHelper.h"
#include "Utils/Utils.h"

bool BuildingInfo::init() {
    _level = Utils::encryptIntValue(0);
    _energyGenSpeed = Utils::encryptIntValue(0);
    _populationCapacity = Utils::encryptIntValue(0);
    return true;
}

int BuildingInfo::getLevel() const { return Utils::decryptIntValue(_level); }
int BuildingInfo::getEnergyGenSpeed() const { return Utils::decryptIntValue(_energyGenSpeed); }
int BuildingInfo::getPopulationCapacity() const { return Utils::decryptIntValue(_populationCapacity); }

void BuildingInfo::setLevel(int level) {
    _level = Utils::encryptIntValue(level);
    // The remembered answer belonged to the previous level's conditions, so it has to be worked
    // out again for the new next level.
    _otherBuildingConditionMet = false;
    GlobalManager* registry = GlobalManager::getInstance();
    _nextLevelBuildingConfig = registry->getBuildingConfig(_buildingType, level + 1);
    _maxLevel = registry->getBuildingMaxLevel(_buildingType);
    _curLevelBuildingConfig = registry->getBuildingConfig(_buildingType, level);
    // A level without a config, such as one not yet built, yields zero rather than the old level's
    // figures.
    _energyGenSpeed = Utils::encryptIntValue(_curLevelBuildingConfig ? _curLevelBuildingConfig->getEnergyGenSpeed() : 0);
    _populationCapacity =
        Utils::encryptIntValue(_curLevelBuildingConfig ? _curLevelBuildingConfig->getPopulationCapacity() : 0);
}

void BuildingInfo::initData() {
    // Every known type but 4, the altar, starts at level 1; the altar starts at 0 and has to be
    // built.
    bool startsBuilt = _buildingType == 1 || _buildingType == 2 || _buildingType == 3 || _buildingType == 5;
    setLevel(startsBuilt ? 1 : 0);
}

std::string BuildingInfo::getBuildingName() const { return Utils::getString("building_name%d", _buildingType); }

std::string BuildingInfo::getIconFileNameWithType(int type) { return Utils::formatString("icon_building_%d.png", type); }

int BuildingInfo::getBuildingProperty() const {
    // Lists types in display order, so a type's position is its rank: type 3 gives 0 and type 1
    // gives 2. An unknown type shares rank 0 with type 3.
    static const int kOrder[] = {3, 4, 1, 2, 5};
    for (int i = 0; i < 5; ++i)
        if (kOrder[i] == _buildingType) return i;
    return 0;
}

bool BuildingInfo::compare(BuildingInfo* a, BuildingInfo* b) { return a->getBuildingProperty() < b->getBuildingProperty(); }

bool BuildingInfo::isLocked() const {
    if (!_nextLevelBuildingConfig) return false;
    return _campController->getPlayerLevel() < _nextLevelBuildingConfig->getPlayerLevelRequirement();
}

// A next level that the player's level does not yet allow counts as the maximum, so callers cannot
// tell the two apart without isLocked().
bool BuildingInfo::isMaxLevel() const { return isLocked() || getLevel() >= _maxLevel; }

bool BuildingInfo::fitOtherBuildingLevelCondition() {
    // Once met, the conditions count as met until setLevel() runs, even if the camp changes in
    // between.
    if (_otherBuildingConditionMet) return true;
    const eng::RefVector<Condition>* conditions =
        _nextLevelBuildingConfig ? &_nextLevelBuildingConfig->getUpgradeConditionArray() : nullptr;
    _otherBuildingConditionMet = ConditionHelper::checkConditions(conditions, _campController);
    return _otherBuildingConditionMet;
}

bool BuildingInfo::fitUpgradeEnergyCondtion() const {
    return _nextLevelBuildingConfig && _campController->getEnergy() >= _nextLevelBuildingConfig->getEnergyCost();
}

bool BuildingInfo::fitUpgradeExceptEnergyCondition() {
    return !isBusy() && !isMaxLevel() && fitOtherBuildingLevelCondition();
}

bool BuildingInfo::enableUpgrade() { return fitUpgradeExceptEnergyCondition() && fitUpgradeEnergyCondtion(); }

int BuildingInfo::getUpgradingLeftTime() const {
    return _nextActionTime - BattleManager::getInstance()->getBattleGameTime();
}

float BuildingInfo::getUpgradingLeftPercentInUI() const {
    if (!_nextLevelBuildingConfig) return 0.0f;
    // The share still to go, falling from 1 to 0: with 5 of 20 left it is 0.25. It uses the
    // per-frame clock, unlike getUpgradingLeftTime(), which decides when the upgrade ends.
    return static_cast<float>(_nextActionTime - BattleManager::getInstance()->getPerFrameGameTime()) /
           static_cast<float>(_nextLevelBuildingConfig->getTimeNeed());
}

std::string BuildingInfo::getRequiresBuildingIconAndLevel() const {
    if (_nextLevelBuildingConfig && !_nextLevelBuildingConfig->getUpgradeConditionArray().empty()) {
        Condition* condition = _nextLevelBuildingConfig->getUpgradeConditionArray().at(0);
        std::vector<std::string> parts = Condition::patchCompareOperator(condition->getParam());
        // Parts are building name, operator and level, so "House" with level "2" gives
        // "icon_building_2.png;2". Only the first condition is shown.
        if (parts.size() == 3)
            return getIconFileNameWithType(BuildingConfig::getBuildingTypeWithStr(parts[0])) + ";" + parts[2];
    }
    return "Error;0";
}

void BuildingInfo::nextActionUpgrading() {
    // A request already waiting absorbs further ones, so repeated calls add a single record point.
    if (_pendingUpgradeTime > 0) return;
    BattleManager* manager = BattleManager::getInstance();
    _pendingUpgradeTime = manager->getBattleGameTime();
    manager->addRecordPoint(BattleRecordPoint::RecordUpgradeBuilding, _campController->getIsPlayerA(), _buildingType, 0,
                            this);
}

void BuildingInfo::beginUpgrading() {
    // Checked again because energy or other conditions may have changed since the request. Passing
    // also guarantees that the next level's config exists, which the lines below rely on.
    if (!enableUpgrade()) return;
    BattleManager* manager = BattleManager::getInstance();
    manager->battleLog(Utils::formatString("upgrade building:%s", getBuildingName().c_str()), _campController->getIsPlayerA());
    _state = StateUpgrading;
    _hasDataChanged = true;
    _nextActionTime = manager->getBattleGameTime() + _nextLevelBuildingConfig->getTimeNeed();
    _campController->consumeEnergy(_nextLevelBuildingConfig->getEnergyCost());
    if (_campController->getIsPlayerA()) SoundsHelper::playEffect("battle_start_upgrading.wav");
}

void BuildingInfo::upgradeFinished() {
    _state = StateIdle;
    // The level is raised before the camp refreshes, so that they find the new capacity and level
    // in place.
    setLevel(getLevel() + 1);
    _hasDataChanged = true;
    _campController->refreshPopulationCapacity();
    _campController->refreshHeroCreatingInfoUnlockedState();
    _campController->refreshNextControlState();
}

void BuildingInfo::gameUpdate(float) {
    int now = BattleManager::getInstance()->getBattleGameTime();
    if (_pendingUpgradeTime > 0 && now > _pendingUpgradeTime) {
        // Cleared before the attempt, so a refused upgrade is dropped rather than retried. A
        // request made at time 99 is tried at the first update with a time of 100 or more.
        _pendingUpgradeTime = 0;
        beginUpgrading();
    }
    if (_state == StateUpgrading && getUpgradingLeftTime() <= 0) upgradeFinished();
}
