#include "Battle/BattleRecord.h"

#include <algorithm>

#include "Battle/BattleDigest.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleRecordPoint.h"
#include "Data/HeroInfo.h"
#include "Data/JsonRead.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

const char* const BattleRecord::kVersion = "0.0.2";
const char* const BattleRecord::kVersionWithoutTrail = "0.0.1";

// The result of initWithJsonValue can go unchecked because it returns true for every input; null
// comes back only when create() gives none.
BattleRecord* BattleRecord::createWithJsonValue(const Json::Value& value) {
    BattleRecord* record = create();
    if (record) record->initWithJsonValue(value);
    return record;
}

bool BattleRecord::init() {
    _version = kVersion;
    _id = GameConfig::getInstance()->generateIntId("battle_record", true);
    _tablesDigest = BattleDigest::ofBattleTables();
    return true;
}

namespace {

// The type check comes first because JsonCpp allows lookup by key only on an object or null. The
// null value is static because a reference to it is returned and must outlive the call.
const Json::Value& member(const Json::Value& object, const char* key) {
    static const Json::Value kNull;
    return object.isObject() ? object[key] : kNull;
}

int readInt(const Json::Value& object, const char* key) { return JsonRead::getInt(object, key, 0); }

// Levels and buffs decide castle hit points and energy: within the player levels and within
// 0 to 1000 % (a kept record is a file that may have been edited).
int readLevel(const Json::Value& object, const char* key) {
    // The upper bound is the number of configured levels, but at least 1: 30 entries allow 0 to
    // 30, and an empty table still allows level 1.
    const long long last = static_cast<long long>(GlobalManager::getInstance()->getPlayerLevelConfigArray().size());
    return static_cast<int>(JsonRead::getNumber(object, key, 0, 0, std::max(1LL, last)));
}

int readBuff(const Json::Value& object, const char* key) {
    return static_cast<int>(JsonRead::getNumber(object, key, 0, 0, 1000));
}

// A time beyond the 64-bit range reads as 0, like any number the field cannot hold.
long long readTime(const Json::Value& object, const char* key) {
    const double number = JsonRead::getDouble(object, key, 0.0);
    // Casting a double that does not fit the integer type is undefined in C++, so the limits sit
    // just inside 2^63, about 9.22e18. 1e19 gives 0, and so does NaN, for which both comparisons
    // are false.
    return number > -9.2e18 && number < 9.2e18 ? static_cast<long long>(number) : 0;
}

std::string readString(const Json::Value& object, const char* key) {
    const Json::Value& value = member(object, key);
    // Without the type check asString would turn a number into text and throw on a list; here both
    // give an empty string.
    return value.isString() ? value.asString() : std::string();
}

template <class T>
void readArray(const Json::Value& object, const char* key, eng::RefVector<T>& out) {
    // Clearing before the type check makes a second load replace the list instead of extending it,
    // and leaves it empty when the key holds no array.
    out.clear();
    const Json::Value& array = member(object, key);
    if (!array.isArray()) return;
    for (const Json::Value& element : array) {
        T* item = T::createWithJsonValue(element);
        // An element that yields no object is dropped and later ones move up: if the second of
        // three fails, the third lands at index 1.
        if (item) out.pushBack(item);
    }
}

template <class T>
Json::Value writeArray(const eng::RefVector<T>& items) {
    // Starting from an array value makes an empty list come out as [] and not as null.
    Json::Value array(Json::arrayValue);
    for (T* item : items) array.append(item->toJsonValue());
    return array;
}

}  // namespace

bool BattleRecord::initWithJsonValue(const Json::Value& value) {
    _version = readString(value, "version");
    _recordName = readString(value, "record_name");
    _id = readInt(value, "record_id");
    _winner = readInt(value, "winner");
    _createTime = readTime(value, "create_time");
    _totalTime = readTime(value, "total_time");
    _playerAEnergyGenBuff = readBuff(value, "player_a_energy_gen_buff");
    _playerBEnergyGenBuff = readBuff(value, "player_b_energy_gen_buff");
    _playerAHpBuff = readBuff(value, "player_a_hp_buff");
    _playerBHpBuff = readBuff(value, "player_b_hp_buff");
    _playerALevel = readLevel(value, "player_a_level");
    _playerBLevel = readLevel(value, "player_b_level");
    _star1TimeLimit = readInt(value, "star_1_time_limit");
    _star2TimeLimit = readInt(value, "star_2_time_limit");
    _star3TimeLimit = readInt(value, "star_3_time_limit");
    readArray(value, "player_a_hero_info_array", _playerAHeroInfoArray);
    readArray(value, "player_b_hero_info_array", _playerBHeroInfoArray);
    readArray(value, "player_a_battle_item_info_array", _playerABattleItemInfoArray);
    readArray(value, "player_b_battle_item_info_array", _playerBBattleItemInfoArray);
    readArray(value, "record_point_array", _recordPointArray);
    _tablesDigest = readString(value, "tables_digest");
    _hasDigestTrail = member(value, "digest_trail").isString() &&
                      _digestTrail.initWithBase64(member(value, "digest_trail").asString());
    if (!_hasDigestTrail) _digestTrail.clear();
    return true;
}

Json::Value BattleRecord::toJsonValue() const {
    Json::Value value(Json::objectValue);
    value["version"] = _version;
    value["record_name"] = _recordName;
    value["record_id"] = _id;
    value["winner"] = _winner;
    value["create_time"] = static_cast<double>(_createTime);
    value["total_time"] = static_cast<double>(_totalTime);
    value["player_a_energy_gen_buff"] = _playerAEnergyGenBuff;
    value["player_b_energy_gen_buff"] = _playerBEnergyGenBuff;
    value["player_a_hp_buff"] = _playerAHpBuff;
    value["player_b_hp_buff"] = _playerBHpBuff;
    value["player_a_level"] = _playerALevel;
    value["player_b_level"] = _playerBLevel;
    value["star_1_time_limit"] = _star1TimeLimit;
    value["star_2_time_limit"] = _star2TimeLimit;
    value["star_3_time_limit"] = _star3TimeLimit;
    value["player_a_hero_info_array"] = writeArray(_playerAHeroInfoArray);
    value["player_b_hero_info_array"] = writeArray(_playerBHeroInfoArray);
    value["player_a_battle_item_info_array"] = writeArray(_playerABattleItemInfoArray);
    value["player_b_battle_item_info_array"] = writeArray(_playerBBattleItemInfoArray);
    value["record_point_array"] = writeArray(_recordPointArray);
    // A record of the first version is written back as it was read.
    if (!_tablesDigest.empty()) value["tables_digest"] = _tablesDigest;
    if (_hasDigestTrail) value["digest_trail"] = _digestTrail.toBase64();
    return value;
}

BattleRecordPoint* BattleRecord::getInvalidRecordPoint() const {
    for (BattleRecordPoint* point : _recordPointArray)
        if (!point->isValid()) return point;
    return nullptr;
}

bool BattleRecord::isFoughtWithOtherTables() const {
    return !_tablesDigest.empty() && _tablesDigest != BattleDigest::ofBattleTables();
}

BattleRecordPoint* BattleRecord::getCurRecordPoint() const {
    // With three points, indexes 0 to 2 give a point and 3 gives null, which marks the end of
    // playback. setIndex accepts negative values, so the lower bound is tested before the cast to
    // an unsigned type.
    if (_index < 0 || static_cast<size_t>(_index) >= _recordPointArray.size()) return nullptr;
    return _recordPointArray.at(static_cast<size_t>(_index));
}

std::string BattleRecord::getPassedTimeStr() const {
    // The creation time has to come from the same clock as getGameTime(false), or the difference
    // means nothing.
    return Utils::formatPreTimeStr(static_cast<double>(GlobalManager::getInstance()->getGameTime(false) - _createTime));
}
