#include "Data/AchievementConfig.h"

#include "Data/Condition.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

AchievementConfig* AchievementConfig::createWithByteStream(ByteStream* stream) {
    return TableRead::create<AchievementConfig>(stream);
}

bool AchievementConfig::initWithByteStream(ByteStream* stream) {
    _typeStr = TableRead::string1(stream);
    _index = TableRead::maskedInt(stream);
    const int count = stream->Read();
    for (int i = 0; i < count; ++i) {
        Condition* condition = Condition::createWithByteStream(stream);
        if (!condition) return false;
        _conditionArray.pushBack(condition);
    }
    _rewardsStr = TableRead::string1(stream);
    return true;
}

const std::string& AchievementConfig::getTypeStr() const { return _typeStr; }
void AchievementConfig::setTypeStr(const std::string& typeStr) { _typeStr = typeStr; }
int AchievementConfig::getIndex() const { return Utils::decryptIntValue(_index); }

int AchievementConfig::getTargetValue() const {
    return _conditionArray.empty() ? 0 : _conditionArray.front()->getConditionValue();
}
