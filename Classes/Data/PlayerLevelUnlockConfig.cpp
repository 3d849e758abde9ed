#include "Data/PlayerLevelUnlockConfig.h"

#include "Data/TableRead.h"
#include "Utils/Utils.h"

PlayerLevelUnlockConfig* PlayerLevelUnlockConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<PlayerLevelUnlockConfig>(stream);
}

bool PlayerLevelUnlockConfig::initWithByteStream(ByteStream* stream) {
    _level = TableRead::maskedInt(stream);
    _altarHeroCount = TableRead::maskedInt(stream);
    _tavernHeroCount = TableRead::maskedInt(stream);
    return true;
}

int PlayerLevelUnlockConfig::getLevel() const { return Utils::decryptIntValue(_level); }
int PlayerLevelUnlockConfig::getAltarHeroCount() const { return Utils::decryptIntValue(_altarHeroCount); }
int PlayerLevelUnlockConfig::getTavernHeroCount() const { return Utils::decryptIntValue(_tavernHeroCount); }
