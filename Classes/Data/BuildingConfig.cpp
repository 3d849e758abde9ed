#include "Data/BuildingConfig.h"

#include "Data/Condition.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
const char* const kBuildingNames[] = {"EnergyGenerator", "House", "Tavern", "Altar", "Castle"};
}

BuildingConfig* BuildingConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<BuildingConfig>(stream);
}

bool BuildingConfig::initWithByteStream(ByteStream* stream) {
    const int type = getBuildingTypeWithStr(Utils::decryptStringValue(TableRead::string1(stream)));
    // Any other name is taken for the castle.
    _buildingType = type == 0 ? kCastle : type;
    _level = TableRead::maskedInt(stream);
    _timeNeed = TableRead::maskedInt(stream);
    _energyCost = TableRead::maskedInt(stream);
    _energyGenSpeed = TableRead::maskedInt(stream);
    _populationCapacity = TableRead::maskedInt(stream);
    _playerLevelRequirement = TableRead::maskedInt(stream);
    const int count = stream->Read();
    eng::RefVector<Condition> conditions;
    for (int i = 0; i < count; ++i) {
        Condition* condition = Condition::createWithByteStream(stream);
        if (!condition) return false;
        conditions.pushBack(condition);
    }
    setUpgradeConditionArray(conditions);
    return true;
}

int BuildingConfig::getBuildingTypeWithStr(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kBuildingNames[i]) return i + 1;
    return 0;
}

int BuildingConfig::getBuildingType() const { return _buildingType; }
const eng::RefVector<Condition>& BuildingConfig::getUpgradeConditionArray() const { return _upgradeConditionArray; }
void BuildingConfig::setUpgradeConditionArray(const eng::RefVector<Condition>& conditions) {
    _upgradeConditionArray = conditions;
}
int BuildingConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int BuildingConfig::getTimeNeed() const { return Utils::decryptIntValue(_timeNeed); }
int BuildingConfig::getEnergyCost() const { return Utils::decryptIntValue(_energyCost); }
int BuildingConfig::getEnergyGenSpeed() const { return Utils::decryptIntValue(_energyGenSpeed); }
int BuildingConfig::getPopulationCapacity() const { return Utils::decryptIntValue(_populationCapacity); }
int BuildingConfig::getPlayerLevelRequirement() const { return Utils::decryptIntValue(_playerLevelRequirement); }
