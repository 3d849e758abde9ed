/*
 * Stores a finished battle as a JSON file and turns such a file back into a record that can be
 * replayed. Writing puts the outcome and the time limit inside the record's own object; reading
 * hands that part back separately, for the caller to compare with. Reading goes from the raw text
 * to the finished object: the JSON form, the choice of the record and the hero ids are checked
 * before the record is created, its points and items afterwards. Each failure gives null and a
 * message with the path.
 */
#include "RecordFile.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "SimOutcome.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/BattleItemInfo.h"
#include "Data/JsonRead.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

bool RecordFile::write(const std::string& path, BattleRecord* record, const SimOutcome& outcome, int maxTimeMs,
                       std::string& error) {
    Json::Value element = record->toJsonValue();
    Json::Value extra = outcome.toJson();
    // Battlesim::run reads this back for a record whose winner is "none", so that its replay stops
    // at the same time.
    extra["max_time_ms"] = maxTimeMs;
    element["simulation_outcome"] = extra;
    Json::Value root(Json::objectValue);
    // The array is built anew with this one record and is not merged with what the file held, so
    // the record is read back at index 0.
    root["battle_record_array"].append(element);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    const std::string text = Json::writeString(builder, root) + "\n";
    if (!Utils::saveFileWithBuff(text.data(), static_cast<int>(text.size()), path.c_str())) {
        error = "cannot write the record file " + path;
        return false;
    }
    return true;
}

BattleRecord* RecordFile::read(const std::string& path, int index, Json::Value& outcome, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the record file " + path;
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Json::Value root;
    if (!Utils::parseJsonText(text.str(), root) || !root.isObject()) {
        error = path + " is not a record file: expected a JSON object";
        return nullptr;
    }
    // A pointer into root, moved to the chosen record without copying it; root must therefore stay
    // alive and unchanged until the end of the method.
    const Json::Value* element = &root;
    // The presence of the key decides the form, so a file whose "battle_record_array" is not an
    // array is refused and not tried as a bare record.
    if (root.isMember("battle_record_array")) {
        const Json::Value& array = root["battle_record_array"];
        // In an array of 3 the indexes 0 to 2 are valid; 3 is answered with "holds no record 3 (it
        // has 3)".
        if (!array.isArray() || index < 0 || index >= static_cast<int>(array.size())) {
            error = Utils::formatString("%s holds no record %d (it has %d)", path.c_str(), index,
                                        array.isArray() ? static_cast<int>(array.size()) : 0);
            return nullptr;
        }
        element = &array[index];
    } else if (index != 0) {
        error = path + " holds a single record: --record-index must be 0";
        return nullptr;
    }
    if (!element->isObject() || !element->isMember("player_a_hero_info_array") ||
        !element->isMember("player_b_hero_info_array")) {
        error = path + " is not a battle record: both sides' heroes are missing";
        return nullptr;
    }
    // Assigned in both cases, so nothing the caller had in outcome from before can pass for this
    // record's result.
    outcome = element->isMember("simulation_outcome") ? (*element)["simulation_outcome"] : Json::Value();
    // A record of another game's data would fight a different battle; say which part is unknown. The
    // heroes are looked at in the file, since the game's reader leaves an unknown hero out.
    for (bool isPlayerA : {true, false}) {
        const char* side = isPlayerA ? "A" : "B";
        for (const Json::Value& hero : (*element)[isPlayerA ? "player_a_hero_info_array" : "player_b_hero_info_array"]) {
            const int id = static_cast<int>(
                JsonRead::getNumber(hero, "prototype_id", 0, INT_MIN, INT_MAX, JsonRead::Word::MaskedInt));
            if (GlobalManager::getInstance()->getHeroPrototype(id)) continue;
            error = Utils::formatString("%s: side %s brings hero %d, which the game does not have", path.c_str(), side, id);
            return nullptr;
        }
    }
    BattleRecord* record = BattleRecord::createWithJsonValue(*element);
    if (!record) {
        error = path + ": the record cannot be read";
        return nullptr;
    }
    // A replay follows these points, so one that is no valid action refuses the whole record
    // instead of being passed over; time, type and parameter help to find it in the file.
    if (BattleRecordPoint* invalid = record->getInvalidRecordPoint()) {
        error = Utils::formatString("%s: point at %d ms (type %d, param1 %d) is not an action a battle writes",
                                    path.c_str(), invalid->getTime(), invalid->getRecordType(), invalid->getParam1());
        return nullptr;
    }
    for (bool isPlayerA : {true, false}) {
        const char* side = isPlayerA ? "A" : "B";
        // Items can be checked on the finished record, unlike heroes: one with an unknown id is
        // seen here by its null prototype and still has the id for the message.
        for (BattleItemInfo* item :
             isPlayerA ? record->getPlayerABattleItemInfoArray() : record->getPlayerBBattleItemInfoArray()) {
            if (item->getItemPrototype()) continue;
            error = Utils::formatString("%s: side %s brings item %d, which the game does not have", path.c_str(), side,
                                        item->getPrototypeId());
            return nullptr;
        }
    }
    return record;
}
