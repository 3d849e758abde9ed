#pragma once
#include <string>

#include <json/json.h>

class BattleRecord;
struct SimOutcome;

// Battle records on disk in the record file's JSON form, {"battle_record_array": [record, ...]},
// as plain text. battlesim adds to each record it writes a "simulation_outcome" object (the
// --json keys plus "max_time_ms") that --verify checks a replay against; the game ignores it.
class RecordFile {
public:
    static bool write(const std::string& path, BattleRecord* record, const SimOutcome& outcome, int maxTimeMs,
                      std::string& error);
    // The record at index of a record file, or a file holding one bare record object. The
    // record is autoreleased; outcome is null when the record carries none.
    static BattleRecord* read(const std::string& path, int index, Json::Value& outcome, std::string& error);
};
