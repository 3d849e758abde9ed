#include "Data/HeroCardLevelConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

HeroCardLevelConfig* HeroCardLevelConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<HeroCardLevelConfig>(stream);
}

bool HeroCardLevelConfig::initWithByteStream(ByteStream* stream) {
    _level = TableRead::maskedInt(stream);
    _cardSortStr = TableRead::string1(stream);
    _upgradeCardCountNeed = TableRead::maskedInt(stream);
    _upgradeGoldCost = TableRead::maskedInt(stream);
    _upgradeTimeCost = TableRead::maskedInt(stream);
    return true;
}

int HeroCardLevelConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int HeroCardLevelConfig::getUpgradeCardCountNeed() const { return Utils::decryptIntValue(_upgradeCardCountNeed); }
int HeroCardLevelConfig::getUpgradeGoldCost() const { return Utils::decryptIntValue(_upgradeGoldCost); }
int HeroCardLevelConfig::getUpgradeTimeCost() const { return Utils::decryptIntValue(_upgradeTimeCost); }
const std::string& HeroCardLevelConfig::getCardSortStr() const { return _cardSortStr; }
void HeroCardLevelConfig::setCardSortStr(const std::string& sort) { _cardSortStr = sort; }
