#include "Data/PlayerLevelConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

PlayerLevelConfig* PlayerLevelConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<PlayerLevelConfig>(stream);
}

bool PlayerLevelConfig::initWithByteStream(ByteStream* stream) {
    _level = TableRead::maskedInt(stream);
    _expToNextLevel = TableRead::maskedLong(stream);
    _totalExpToNextLevel = TableRead::maskedLong(stream);
    _goldGenPerHour = TableRead::maskedInt(stream);
    _goldStorageCapacity = TableRead::maskedInt(stream);
    return true;
}

int PlayerLevelConfig::getLevel() const { return Utils::decryptIntValue(_level); }
long long PlayerLevelConfig::getExpToNextLevel() const { return Utils::decryptLongValue(_expToNextLevel); }
long long PlayerLevelConfig::getTotalExpToNextLevel() const { return Utils::decryptLongValue(_totalExpToNextLevel); }
int PlayerLevelConfig::getGoldGenPerHour() const { return Utils::decryptIntValue(_goldGenPerHour); }
int PlayerLevelConfig::getGoldStorageCapacity() const { return Utils::decryptIntValue(_goldStorageCapacity); }
