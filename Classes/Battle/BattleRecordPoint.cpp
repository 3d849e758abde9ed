/*
 * Converts one battle action to a JSON object and back, with the same five keys in both
 * directions. Loading accepts whatever numbers it finds and always returns true, so isValid is the
 * separate gate a loaded point has to pass before it is applied. Points made during a battle are
 * filled through setWithParam, which goes through the virtual setters.
 */
#include "Battle/BattleRecordPoint.h"

#include "Data/JsonRead.h"

BattleRecordPoint* BattleRecordPoint::createWithJsonValue(const Json::Value& value) {
    BattleRecordPoint* point = create();
    if (point) point->initWithJsonValue(value);
    return point;
}

static int readInt(const Json::Value& object, const char* key) { return JsonRead::getInt(object, key, 0); }

bool BattleRecordPoint::initWithJsonValue(const Json::Value& value) {
    _recordType = readInt(value, "record_type");
    // Only 1 names player A; any other number is a point of player B.
    _isPlayerA = readInt(value, "is_player_a") == 1;
    _time = readInt(value, "time");
    _param1 = readInt(value, "param1");
    _param2 = readInt(value, "param2");
    return true;
}

// Neither the side nor _param2 is looked at, so true says nothing about them.
bool BattleRecordPoint::isValid() const {
    if (_time < 0) return false;
    switch (_recordType) {
        case RecordCreateHero:
        case RecordUseItem: return _param1 >= 0;
        case RecordUpgradeBuilding: return _param1 >= 1 && _param1 <= 5;
        case RecordControlState: return _param1 == 1 || _param1 == 2;
        case RecordPlaySkill: return _param1 >= 1;
        default: return false;
    }
}

Json::Value BattleRecordPoint::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["record_type"] = _recordType;
    // Written as 1 or 0 because initWithJsonValue compares with 1 to restore the side.
    value["is_player_a"] = _isPlayerA ? 1 : 0;
    value["time"] = _time;
    value["param1"] = _param1;
    value["param2"] = _param2;
    return value;
}

void BattleRecordPoint::setWithParam(int type, bool isPlayerA, int time, int param1, int param2, eng::Ref*) {
    setRecordType(type);
    setIsPlayerA(isPlayerA);
    setTime(time);
    setParam1(param1);
    setParam2(param2);
}
