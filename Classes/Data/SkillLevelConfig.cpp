#include "Data/SkillLevelConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

SkillLevelConfig* SkillLevelConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<SkillLevelConfig>(stream);
}

bool SkillLevelConfig::initWithByteStream(ByteStream* stream) {
    _level = TableRead::maskedInt(stream);
    _upgradeGoldCost = TableRead::maskedInt(stream);
    _upgradeTimeCost = TableRead::maskedInt(stream);
    return true;
}

int SkillLevelConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int SkillLevelConfig::getUpgradeGoldCost() const { return Utils::decryptIntValue(_upgradeGoldCost); }
int SkillLevelConfig::getUpgradeTimeCost() const { return Utils::decryptIntValue(_upgradeTimeCost); }
