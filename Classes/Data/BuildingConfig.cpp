/*
 * Reads the figures of one building level from the table stream and hands them out unmasked. The
 * numbers stay masked in the fields from reading onwards, and each getter decrypts its own on
 * every call. The building name is turned into a type number while reading, and the same name
 * lookup is open to other callers.
 */
#include "Data/BuildingConfig.h"

#include <iterator>

#include "Data/Condition.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
// The order must match BuildingType, since a name's position plus one is its type: "Tavern" at
// position 2 gives 3, kTavern. The table layout takes its allowed names from here too.
const char* const kBuildingNames[] = {"EnergyGenerator", "House", "Tavern", "Altar", "Castle"};
}

BuildingConfig* BuildingConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<BuildingConfig>(stream);
}

const TableLayout& BuildingConfig::layout() {
    static const TableLayout fields = {
        {"building_type", TableFieldKind::Enum, {std::begin(kBuildingNames), std::end(kBuildingNames)}},
        {"level", TableFieldKind::MaskedInt},
        {"time_need", TableFieldKind::MaskedInt},
        {"energy_cost", TableFieldKind::MaskedInt},
        {"energy_gen_speed", TableFieldKind::MaskedInt},
        {"population_capacity", TableFieldKind::MaskedInt},
        {"player_level_requirement", TableFieldKind::MaskedInt},
        {"upgrade_conditions", TableFieldKind::List, {}, Condition::layout()},
    };
    return fields;
}

bool BuildingConfig::initWithByteStream(ByteStream* stream) {
    // Fields are taken in the order of layout(), because the conditions at the end are read
    // directly from the same stream.
    TableRead in(stream, layout());
    const int type = getBuildingTypeWithStr(Utils::decryptStringValue(in.text("building_type")));
    // Any other name is taken for the castle.
    _buildingType = type == 0 ? kCastle : type;
    _level = in.word("level");
    _timeNeed = in.word("time_need");
    _energyCost = in.word("energy_cost");
    _energyGenSpeed = in.word("energy_gen_speed");
    _populationCapacity = in.word("population_capacity");
    _playerLevelRequirement = in.word("player_level_requirement");
    const int count = in.listCount("upgrade_conditions");
    // Conditions are gathered in a local list and stored only once all are read, so a failure
    // halfway leaves the previous list in place. The number fields have been overwritten by then,
    // so a record that returned false should not be used.
    eng::RefVector<Condition> conditions;
    for (int i = 0; i < count; ++i) {
        Condition* condition = Condition::createWithByteStream(stream);
        if (!condition) return false;
        conditions.pushBack(condition);
    }
    setUpgradeConditionArray(conditions);
    return in.done();
}

int BuildingConfig::getBuildingTypeWithStr(const std::string& name) {
    // The bound is the length of kBuildingNames and has to change with it.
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
