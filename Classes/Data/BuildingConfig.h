#pragma once
#include <string>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class ByteStream;
class Condition;

// One building type at one level, from "config/building.cfg". Numbers are held masked.
class BuildingConfig : public eng::Ref {
public:
    enum BuildingType { kEnergyGenerator = 1, kHouse = 2, kTavern = 3, kAltar = 4, kCastle = 5 };

    static BuildingConfig* createWithByteStream(ByteStream* stream);
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();

    // The type of a building name, 0 for a name that is none of the five.
    static int getBuildingTypeWithStr(const std::string& name);

    virtual int getBuildingType() const;
    virtual const eng::RefVector<Condition>& getUpgradeConditionArray() const;
    virtual void setUpgradeConditionArray(const eng::RefVector<Condition>& conditions);
    virtual int getLevel() const;
    virtual int getTimeNeed() const;
    virtual int getEnergyCost() const;
    virtual int getEnergyGenSpeed() const;
    virtual int getPopulationCapacity() const;
    virtual int getPlayerLevelRequirement() const;

private:
    int _buildingType = kCastle;
    eng::RefVector<Condition> _upgradeConditionArray;
    int _level = 0;
    int _timeNeed = 0;
    int _energyCost = 0;
    int _energyGenSpeed = 0;
    int _populationCapacity = 0;
    int _playerLevelRequirement = 0;
};
