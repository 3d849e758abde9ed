#include "Data/CrusadeEventConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

CrusadeEventConfig* CrusadeEventConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<CrusadeEventConfig>(stream);
}

bool CrusadeEventConfig::initWithByteStream(ByteStream* stream) {
    _tier = TableRead::maskedInt(stream);
    _minLevel = TableRead::maskedInt(stream);
    _maxLevel = TableRead::maskedInt(stream);
    _event5GoldReward = TableRead::maskedInt(stream);
    _event10GoldReward = TableRead::maskedInt(stream);
    _event15GoldReward = TableRead::maskedInt(stream);
    _event20DiamondReward = TableRead::maskedInt(stream);
    return true;
}

int CrusadeEventConfig::getTier() const { return Utils::decryptIntValue(_tier); }
int CrusadeEventConfig::getMinLevel() const { return Utils::decryptIntValue(_minLevel); }
int CrusadeEventConfig::getMaxLevel() const { return Utils::decryptIntValue(_maxLevel); }
int CrusadeEventConfig::getEvent5GoldReward() const { return Utils::decryptIntValue(_event5GoldReward); }
int CrusadeEventConfig::getEvent10GoldReward() const { return Utils::decryptIntValue(_event10GoldReward); }
int CrusadeEventConfig::getEvent15GoldReward() const { return Utils::decryptIntValue(_event15GoldReward); }
int CrusadeEventConfig::getEvent20DiamondReward() const { return Utils::decryptIntValue(_event20DiamondReward); }
