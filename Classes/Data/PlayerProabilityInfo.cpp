#include "Data/PlayerProabilityInfo.h"

#include "Data/JsonRead.h"
#include "Utils/Utils.h"

bool PlayerProabilityInfo::init() {
    setIndex(0);
    setSuccessFullTimes(0);
    return true;
}

PlayerProabilityInfo* PlayerProabilityInfo::createWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return nullptr;
    PlayerProabilityInfo* info = create();
    info->_proabilityType = JsonRead::getString(value, "type", "");
    // Stored masked; a missing word keeps init()'s masked 0.
    info->_index = JsonRead::getInt(value, "index", info->_index);
    info->_successFullTimes = JsonRead::getInt(value, "successful_times", info->_successFullTimes);
    return info;
}

Json::Value PlayerProabilityInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["type"] = _proabilityType;
    value["index"] = _index;
    value["successful_times"] = _successFullTimes;
    return value;
}

void PlayerProabilityInfo::setIndex(int index) { _index = Utils::encryptIntValue(index); }
int PlayerProabilityInfo::getIndex() const { return Utils::decryptIntValue(_index); }
void PlayerProabilityInfo::setSuccessFullTimes(int times) { _successFullTimes = Utils::encryptIntValue(times); }
int PlayerProabilityInfo::getSuccessFullTimes() const { return Utils::decryptIntValue(_successFullTimes); }
