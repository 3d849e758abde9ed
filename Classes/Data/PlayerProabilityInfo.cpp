/*
 * Keeps the draw and success counts of one kind of draw and carries them to and from JSON. Both
 * counts stay masked in memory and in the JSON, so their setters mask, their getters unmask, and
 * the writer passes the fields through unchanged.
 */
#include "Data/PlayerProabilityInfo.h"

#include "Data/JsonRead.h"
#include "Utils/Utils.h"

bool PlayerProabilityInfo::init() {
    // Going through the setter stores the masked form of 0, which is what the getter unmasks.
    setIndex(0);
    setSuccessFullTimes(0);
    return true;
}

PlayerProabilityInfo* PlayerProabilityInfo::createWithJsonValue(const Json::Value& value) {
    if (!value.isObject()) return nullptr;
    PlayerProabilityInfo* info = create();
    info->_proabilityType = JsonRead::getString(value, "type", "");
    // Stored masked; a missing word is 0.
    using Word = JsonRead::Word;
    info->setIndex(static_cast<int>(JsonRead::getNumber(value, "index", 0, 0, JsonRead::kCountCeiling, Word::MaskedInt)));
    info->setSuccessFullTimes(
        static_cast<int>(JsonRead::getNumber(value, "successful_times", 0, 0, JsonRead::kCountCeiling, Word::MaskedInt)));
    return info;
}

Json::Value PlayerProabilityInfo::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["type"] = _proabilityType;
    // Taken from the field, not the getter: loading expects a masked word here and would misread a
    // plain number.
    value["index"] = _index;
    value["successful_times"] = _successFullTimes;
    return value;
}

void PlayerProabilityInfo::setIndex(int index) { _index = Utils::encryptIntValue(index); }
int PlayerProabilityInfo::getIndex() const { return Utils::decryptIntValue(_index); }
void PlayerProabilityInfo::setSuccessFullTimes(int times) { _successFullTimes = Utils::encryptIntValue(times); }
int PlayerProabilityInfo::getSuccessFullTimes() const { return Utils::decryptIntValue(_successFullTimes); }
