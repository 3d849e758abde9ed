#pragma once
#include <json/json.h>

#include <string>

// The player's save in a data directory (ends with "/") as the JSON the game writes, through
// datafile's cipher: what a test prepares before a start and reads after one.
namespace playersave {

// False when the save is missing or does not decipher to JSON.
bool read(const std::string& data, Json::Value& save);
void write(const std::string& data, const Json::Value& save);
// A save file of the source tree (JSON) written into the data directory.
void copy(const std::string& jsonFile, const std::string& data);

}  // namespace playersave
